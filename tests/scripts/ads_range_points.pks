# The shooting range carries the same ad points as the courses: an interstitial on its pause
# panel and on its success and failure panels, and the banner along the bottom while it plays.
net lan
remote clear
pref set Privacy int 1
pref set ShootingLevel int 1
ad duration 30
boot
until scene == MainMenu 10
frames 3
expect ad screen == none
set LevelSelectionScript.currentModeName Shooting
load ShootingLevel
until GamePlayScript.OkBtn.active == true 10
expect ad banner == "bottom 1280x90"
expect ad screen == none
press GamePlayScript.GameStartFun
press GamePlayScript.pausebuttonclicked
frames 3
expect ad screen == video:interstitial
ad close
press GamePlayScript.ResumeGame
call GamePlayScript.GameCompleteOnReach
until GamePlayScript.CompleteDialog.active == true 5
frames 3
expect ad screen == first:interstitial
expect pref AdsShow int == 1
ad close
pref set AdsShow int 0
load ShootingLevel
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set GamePlayScript.currentTime 0.05
until GamePlayScript.FailDialog.active == true 8
frames 3
expect ad screen == first:interstitial
expect pref AdsShow int == 1
ad close
load MainMenu
frames 3
expect ad banner == none
