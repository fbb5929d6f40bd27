# The tenth level unlocks nothing and leads to the main menu; a skip by video unlocks the next
# level without cash; a stored level past the tenth plays the tenth again, with a warning.
pref set Privacy int 1
pref set Cash int 0
pref set warehouseModeT_Levels int 10
pref set warehouseLevel int 10
set LevelSelectionScript.currentModeName warehouse
load GamePlay
frames 1
let time LevelBriefs#3.LevelTime[9]
expect GamePlayScript.levelText.text == 10
expect GamePlayScript.currentTime == ${time}
call GamePlayScript.GameStartFun
call GamePlayScript.GameCompleteOnReach
expect pref Cash int == 500
expect pref warehouseModeT_Levels int == 10
until GamePlayScript.NextBtn.active == true 8
get log
press GamePlayScript.NextClicked
expect log contains "Curret Level On Next : 10"
expect pref warehouseLevel int == 11
expect LevelSelectionScript.SkipModeSelection == false
advance 2.1
expect scene == MainMenu
# 11 stored, then the level scene again (a restart): level 10 with a warning, never a bad read
get log
load GamePlay
frames 1
expect log contains "stored level 11 of mode \"warehouse\" is outside 1-10; playing level 10"
expect GamePlayScript.currentLevel == 10
expect GamePlayScript.currentTime == ${time}
expect LevelsHandlerScript.NewLevel == WarehouseLevel10
expect pref warehouseLevel int == 10
# skip at level 6 while 6 is the highest unlocked: 7 unlocked, no cash, the level list
pref set forestModeT_Levels int 6
pref set forestLevel int 6
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
pref set Cash int 25
call GamePlayScript.SkipLevelOnVideo
expect pref forestModeT_Levels int == 7
expect pref forestLevel int == 7
expect pref Cash int == 25
expect LevelSelectionScript.SkipModeSelection == true
advance 2.1
expect scene == LevelSelection
frames 1
expect LevelSelectionScript.LevelsPanel.active == true
expect LevelSelectionScript.buttons[6].interactable == true
# Home from a level: the main menu, the flag cleared
load GamePlay
frames 1
call GamePlayScript.HomeClicked
expect LevelSelectionScript.SkipModeSelection == false
advance 2.1
expect scene == MainMenu
