# The test banner along the bottom of a running level, the level's controls above it.
net lan
remote clear
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
advance 1
expect ad screen == none
expect ad banner == "bottom 1280x90"
