# The unlock rule that level results apply on completing a level: only completing the highest
# unlocked level opens the next, one at a time, up to 10.
# completing level 4 with 6 unlocked: still 6
pref set forestModeT_Levels int 6
pref set forestLevel int 4
call LevelSelectionScript.UnlockNextLevel forest
expect pref forestModeT_Levels int == 6
# completing level 6 with 6 unlocked: 7
pref set forestLevel int 6
call LevelSelectionScript.UnlockNextLevel forest
expect pref forestModeT_Levels int == 7
# completing level 10 with 10 unlocked: stays 10
pref set forestModeT_Levels int 10
pref set forestLevel int 10
call LevelSelectionScript.UnlockNextLevel forest
expect pref forestModeT_Levels int == 10
# level 9 of 9 opens the last one
pref set desertModeT_Levels int 9
pref set desertLevel int 9
call LevelSelectionScript.UnlockNextLevel desert
expect pref desertModeT_Levels int == 10
# fresh mode: the count reads 1, level 1 completed opens level 2; other modes are untouched
pref set warehouseLevel int 1
call LevelSelectionScript.UnlockNextLevel warehouse
expect pref warehouseModeT_Levels int == 2
expect pref ShootingModeT_Levels int == 0
# nothing played yet (level reads 0): nothing opens
call LevelSelectionScript.UnlockNextLevel Shooting
expect pref ShootingModeT_Levels int == 0
# the screen shows what the rule opened
load LevelSelection
frames 1
press LevelSelectionScript.SelectMode warehouse
expect LevelSelectionScript.buttons[1].interactable == true
expect LevelSelectionScript.buttons[2].interactable == false
