# Pause freezes the clock, the story typing and the delayed steps; resume goes on from there with
# the stored volume, not full volume. Home and restart work from the paused state.
pref set Privacy int 1
pref set sound float 0.6
pref set desertLevel int 2
set LevelSelectionScript.currentModeName desert
load GamePlay
frames 1
expect volume == 0.6
frames 10
# typing stands still while paused
press GamePlayScript.pausebuttonclicked
expect timescale == 0
expect volume == 0
expect GamePlayScript.PauseDialouge.active == true
let typed GamePlayScript.objectiveText.text
frames 120
expect GamePlayScript.objectiveText.text == ${typed}
press GamePlayScript.ResumeGame
expect timescale == 1
expect volume == 0.6
expect GamePlayScript.PauseDialouge.active == false
frames 2
expect GamePlayScript.objectiveText.text != ${typed}
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 30
press GamePlayScript.pausebuttonclicked
let paused GamePlayScript.currentTime
let shown GamePlayScript.TimeText.text
advance 5
expect GamePlayScript.currentTime == ${paused}
expect GamePlayScript.TimeText.text == ${shown}
press GamePlayScript.ResumeGame
frames 1 0.25
expect GamePlayScript.currentTime != ${paused}
# a success path paused mid-way waits, then goes on
call GamePlayScript.GameCompleteOnReach
call GamePlayScript.pausebuttonclicked
advance 10
expect GamePlayScript.CompleteDialog.active == false
expect GamePlayScript.completeImg.active == true
call GamePlayScript.ResumeGame
advance 3.1
expect GamePlayScript.CompleteDialog.active == true
# restart from the paused state: time scale 1 again, the same level after 2 s
call GamePlayScript.pausebuttonclicked
press GamePlayScript.RestartClicked
expect timescale == 1
advance 2.1
expect scene == GamePlay
expect GamePlayScript.currentLevel == 2
expect GamePlayScript.PauseDialouge.active == false
# the pause panel's ticks: the stored choice ticked when it opens; a choice moves the tick
pref set Controls int 2
load GamePlay
frames 1
press GamePlayScript.pausebuttonclicked
frames 1
expect PausedScript.Ticks[2].activeSelf == true
expect PausedScript.Ticks[0].activeSelf == false
press PausedScript.ActiveTick 0
expect PausedScript.Ticks[0].activeSelf == true
expect PausedScript.Ticks[2].activeSelf == false
expect pref Controls int == 2
pref set Controls int 7
load GamePlay
frames 1
press GamePlayScript.pausebuttonclicked
frames 1
expect PausedScript.Ticks[0].activeSelf == false
expect PausedScript.Ticks[1].activeSelf == false
expect PausedScript.Ticks[2].activeSelf == false
# home from the paused state
press GamePlayScript.HomeClicked
expect timescale == 1
advance 2.1
expect scene == MainMenu
