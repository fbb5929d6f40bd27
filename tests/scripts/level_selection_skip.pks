# With the skip-mode flag set (as Next after a level does), the screen opens straight on the
# current mode's levels; the flag lives until cleared or the game is relaunched.
expect LevelSelectionScript.SkipModeSelection == false
pref set desertModeT_Levels int 4
load LevelSelection
frames 1
press LevelSelectionScript.SelectMode desert
call LevelSelectionScript.skipMoseSelection true
expect LevelSelectionScript.SkipModeSelection == true
get log
load LevelSelection
frames 1
expect log contains "Mode Num : 0"
expect LevelSelectionScript.currentModeName == desert
expect LevelSelectionScript.currentModeNum == 0
expect LevelSelectionScript.ModeSelection.active == false
expect LevelSelectionScript.LevelsPanel.active == true
expect LevelSelectionScript.buttons[3].interactable == true
expect LevelSelectionScript.Locks[3].activeSelf == false
expect LevelSelectionScript.buttons[4].interactable == false
expect LevelSelectionScript.Locks[4].activeSelf == true
# leaving with Back keeps the flag
press LevelSelectionScript.BackClicked
until scene == CharacterSelection 3
expect LevelSelectionScript.SkipModeSelection == true
load LevelSelection
frames 1
expect LevelSelectionScript.LevelsPanel.active == true
# the level panel's way back to the modes clears it: the mode selection again, forest preselected
press LevelSelectionScript.skipMoseSelection false
expect LevelSelectionScript.SkipModeSelection == false
expect LevelSelectionScript.ModeSelection.active == true
load LevelSelection
frames 1
expect LevelSelectionScript.ModeSelection.active == true
expect LevelSelectionScript.LevelsPanel.active == false
expect LevelSelectionScript.currentModeName == forest
# a relaunch starts with the flag cleared
call LevelSelectionScript.skipMoseSelection true
restart
expect LevelSelectionScript.SkipModeSelection == false
expect LevelSelectionScript.currentModeName == ""
