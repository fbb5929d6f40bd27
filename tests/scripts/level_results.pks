# The success path: cash and the unlock at once, the banner, then the panel's three count-ups
# (0 -> 500, 0 -> points, 0 -> total) and only then the home and next buttons.
pref set Privacy int 1
pref set Cash int 100
pref set forestModeT_Levels int 3
pref set forestLevel int 3
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
call GamePlayScript.GameStartFun
call GamePlayScript.AddPoint 50
call GamePlayScript.AddPoint 50
call GamePlayScript.AddPoint 50
expect GamePlayScript.PointsText.text == 150
frames 30
call GamePlayScript.GameCompleteOnReach
expect GamePlayScript.totalCoins == 650
expect pref Cash int == 750
expect pref forestModeT_Levels int == 4
expect GamePlayScript.completeImg.active == true
expect GamePlayScript.Controls.active == false
expect GamePlayScript.GameComplete == true
# a second goal does nothing
call GamePlayScript.GameCompleteOnReach
expect pref Cash int == 750
# the clock stopped at the end
let stopped GamePlayScript.currentTime
advance 2.9
expect GamePlayScript.currentTime == ${stopped}
expect GamePlayScript.CompleteDialog.active == false
advance 0.2
expect GamePlayScript.CompleteDialog.active == true
expect GamePlayScript.completeImg.active == false
expect GamePlayScript.NextBtn.active == false
until GamePlayScript.CashText.text == 500 1.2
expect GamePlayScript.gamepointText.text == 0
until GamePlayScript.gamepointText.text == 150 0.7
expect GamePlayScript.NextBtn.active == false
until GamePlayScript.TotalCoinsText.text == 650 1.2
expect GamePlayScript.HomeBtn.active == true
expect GamePlayScript.NextBtn.active == true
frames 60
expect GamePlayScript.CashText.text == 500
expect GamePlayScript.TotalCoinsText.text == 650
# double cash after a total of 650: 1300 shown, 650 more paid, once
call GamePlayScript.DoubleCashReward
expect GamePlayScript.TotalCoinsText.text == 1300
expect pref Cash int == 1400
expect GamePlayScript.doubleCoins.interactable == false
expect GamePlayScript.doubleCoins.active == true
get log
call GamePlayScript.DoubleCashReward
expect log contains "already paid"
expect pref Cash int == 1400
# the same level again: paid again, nothing more unlocked
call GamePlayScript.RestartClicked
advance 2.1
call GamePlayScript.GameStartFun
call GamePlayScript.AddPoint 150
# reached with little time and health left: the run's video offers go with it, not left
# peeking out behind the success panel
set GamePlayScript.currentTime 8
set GamePlayScript.HealthVideoBtn.active true
frames 1
expect GamePlayScript.TimeVideoBtn.active == true
call GamePlayScript.GameCompleteOnReach
expect GamePlayScript.TimeVideoBtn.active == false
expect GamePlayScript.HealthVideoBtn.active == false
expect pref Cash int == 2050
expect pref forestModeT_Levels int == 4
# Next stores the next level and opens the level list of the same mode
advance 6.5
get log
press GamePlayScript.NextClicked
expect log contains "Curret Level On Next : 3"
expect pref forestLevel int == 4
expect LevelSelectionScript.SkipModeSelection == true
expect GamePlayScript.CompleteDialog.active == false
expect GamePlayScript.Loading.active == true
advance 1.9
expect scene == GamePlay
advance 0.2
expect scene == LevelSelection
frames 1
expect LevelSelectionScript.LevelsPanel.active == true
expect log lacks ERROR
