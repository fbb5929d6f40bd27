# The level clock: still until the start button, then falling by each frame's game-time step,
# with the extra-time offer at 10 s or less and the time-out one frame after zero.
pref set Privacy int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
expect scenes contains GameEnv
expect scene == GamePlay
expect GamePlayScript.GameStart == false
expect GamePlayScript.GameComplete == false
expect GamePlayScript.currentLevel == 1
expect GamePlayScript.levelText.text == 1
expect GamePlayScript.currentTime == 50
# before GameStartFun the label keeps what the scene shows and no time passes
expect GamePlayScript.TimeText.text == "- : --"
frames 120
expect GamePlayScript.currentTime == 50
expect GamePlayScript.TimeText.text == "- : --"
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect GamePlayScript.GameStart == true
frames 1 0.5
expect GamePlayScript.currentTime == 49.5
expect GamePlayScript.TimeText.text == "0 : 49"
expect GamePlayScript.TimeVideoBtn.active == false
# 10.02 s left, a 0.03 s step: 0 : 09 and the offer on that frame
set GamePlayScript.currentTime 10.02
frames 1 0.03
expect GamePlayScript.TimeText.text == "0 : 09"
expect GamePlayScript.TimeVideoBtn.active == true
# the offer logs its request (no ad network yet); the grant is callable
get log
press GamePlayScript.ShowRewardedAdForAddTime
expect log contains "video offer (reward kind 15)"
# extra time taken at 4 s: 304 s, the offer hidden until the clock is back at 10 s
set GamePlayScript.currentTime 4
call GamePlayScript.AddTimeOnVideo
expect GamePlayScript.currentTime == 304
expect GamePlayScript.TimeVideoBtn.active == false
frames 1 0.01
expect GamePlayScript.TimeText.text == "5 : 03"
set GamePlayScript.currentTime 10.05
frames 1 0.03
expect GamePlayScript.TimeVideoBtn.active == false
frames 1 0.03
expect GamePlayScript.TimeVideoBtn.active == true
# the time-out: one frame shows 0 : 00, the next starts the failure path
pref set Cash int 40
pref set forestModeT_Levels int 1
set GamePlayScript.currentTime 0.02
frames 1 0.03
expect GamePlayScript.TimeText.text == "0 : 00"
expect GamePlayScript.GameComplete == false
expect GamePlayScript.failedImg.active == false
frames 1 0.03
expect GamePlayScript.GameComplete == true
expect GamePlayScript.failedImg.active == true
expect GamePlayScript.Controls.active == false
# the offer of more time goes with the run, not left peeking out behind the failure panel
expect GamePlayScript.TimeVideoBtn.active == false
# the failure panel 3 s after the end; nothing paid, nothing unlocked
advance 2.9
expect GamePlayScript.FailDialog.active == false
advance 0.2
expect GamePlayScript.FailDialog.active == true
expect GamePlayScript.failedImg.active == false
# the path ran once: nothing shows the banner again, and the clock stays
frames 240
expect GamePlayScript.failedImg.active == false
expect GamePlayScript.TimeText.text == "0 : 00"
expect pref Cash int == 40
expect pref forestModeT_Levels int == 1
# a goal after a failure does nothing
call GamePlayScript.GameCompleteOnReach
frames 1
expect GamePlayScript.completeImg.active == false
expect pref Cash int == 40
# the failure panel leads on: try again reloads the same level
press GamePlayScript.RestartClicked
expect GamePlayScript.Loading.active == true
advance 1.9
expect GamePlayScript.FailDialog.active == true
advance 0.2
expect GamePlayScript.FailDialog.active == false
expect GamePlayScript.GameComplete == false
expect GamePlayScript.currentTime == 50
expect log lacks ERROR
