# A forest level started, then paused: the pause panel over the standing level.
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 30
press GamePlayScript.pausebuttonclicked
frames 30
echo idle-bench: ready
