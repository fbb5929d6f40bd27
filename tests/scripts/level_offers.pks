# The level's rating and character offers by mode and level (at most one panel, the first
# matching row), the video offers as logged requests, and their grants.
pref set Privacy int 1
pref set forestLevel int 2
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.LevelsChwlian
expect GamePlayScript.LadyCharacterPanel.active == true
expect GamePlayScript.RateDialouge.active == false
get log
press GamePlayScript.WatchVideoToUnlockCharacter
expect log contains "video offer (reward kind 10)"
call GamePlayScript.UnlockLadyReward
expect pref Character1Status int == 1
expect GamePlayScript.LadyCharacterPanel.active == false
# the character owned: level 2 shows no panel at all
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.LadyCharacterPanel.active == false
expect GamePlayScript.RateDialouge.active == false
# level 4: the rate panel until rated; later offers it again next time
pref set forestLevel int 4
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.RateDialouge.active == true
press GamePlayScript.LaterClicked
expect GamePlayScript.RateDialouge.active == false
expect pref AlreadyRated int == 0
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.RateDialouge.active == true
get opened
let pkg package
press GamePlayScript.LikeClicked
expect opened == market://details?id=${pkg}
expect pref AlreadyRated int == 1
expect GamePlayScript.RateDialouge.active == false
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.RateDialouge.active == false
# warehouse 3 and 5; desert never
pref delete Character1Status
pref delete AlreadyRated
set LevelSelectionScript.currentModeName warehouse
pref set warehouseLevel int 3
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.LadyCharacterPanel.active == true
pref set warehouseLevel int 5
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.RateDialouge.active == true
expect GamePlayScript.LadyCharacterPanel.active == false
pref set warehouseLevel int 4
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.RateDialouge.active == false
expect GamePlayScript.LadyCharacterPanel.active == false
set LevelSelectionScript.currentModeName desert
pref set desertLevel int 2
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
pref set desertLevel int 4
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.RateDialouge.active == false
expect GamePlayScript.LadyCharacterPanel.active == false
# health and the empty offer: logged requests; the health grant hides its button
set GamePlayScript.HealthVideoBtn.active true
get log
call GamePlayScript.ShowRewardedAdForHealth
expect log contains "video offer (reward kind 14)"
call GamePlayScript.UpdateHealthOnVideo
expect GamePlayScript.HealthVideoBtn.active == false
call GamePlayScript.ShowRewardedAd
expect log contains "video offer (reward kind 3)"
# the environment scene loaded beside the level becomes the active one
expect scene == GamePlay
call GamePlayScript.activeScene
expect scene == GameEnv
