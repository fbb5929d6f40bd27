# Stored ints at the ends of the 32-bit range, where the game steps by one from them: every
# reader warns and plays on with a sound value instead of overflowing.
pref set Character0Status int 1
# the character screen's stored selection
pref set SelectedCharacter int 2147483647
get log
load CharacterSelection
frames 1
expect log contains "is not one of the"
expect log contains "showing the first"
expect CharacterSelection.currentCharacter == 0
pref set SelectedCharacter int -2147483648
get log
load CharacterSelection
frames 1
expect log contains "showing the first"
expect CharacterSelection.currentCharacter == 0
# a displayed character at either end: the arrows, browsing and Select stay sound
set CharacterSelection.currentCharacter 2147483647
pref set Character2147483647Status int 1
frames 1
expect CharacterSelection.right.active == true
get log
call CharacterSelection.RightClicked
expect log contains "no character 2147483648 to browse to"
call CharacterSelection.SelectCharacter
expect log contains "no character 2147483647 to select"
expect pref SelectedCharacter int == -2147483648
expect CharacterSelection.Loading.active == false
set CharacterSelection.currentCharacter -2147483648
frames 1
expect CharacterSelection.left.active == true
call CharacterSelection.LeftClicked
expect log contains "no character -2147483649 to browse to"
expect CharacterSelection.currentCharacter == -2147483648
# a level button index at either end stores nothing and loads nothing
load LevelSelection
frames 1
get log
call LevelSelectionScript.SelectLevel 2147483647
expect log contains "no level index 2147483647"
call LevelSelectionScript.SelectLevel -2147483648
expect log contains "no level index -2147483648"
expect pref forestLevel int == 0
expect LevelSelectionScript.Loading.active == false
advance 2.5
expect scene == LevelSelection
# the unlock rule at either end of the stored level and count changes nothing
pref set forestModeT_Levels int 2147483647
pref set forestLevel int 2147483647
call LevelSelectionScript.UnlockNextLevel forest
expect pref forestModeT_Levels int == 2147483647
pref set forestModeT_Levels int -2147483648
pref set forestLevel int -2147483648
call LevelSelectionScript.UnlockNextLevel forest
expect pref forestModeT_Levels int == -2147483648
# the level scene: the first character, and a level within the mode's ten
set LevelSelectionScript.currentModeName forest
pref set SelectedCharacter int -2147483648
pref set forestLevel int -2147483648
get log
load GamePlay
frames 1
expect log contains "\"SelectedCharacter\" -2147483648 is not one of the"
expect log contains "stored level -2147483648 of mode \"forest\" is outside 1-10"
expect CharacterManager.currentPlayer == 0
expect CharacterManager.SelectedPlayer == Ace
expect LevelsHandlerScript.NewLevel == ForestLevel1
pref set SelectedCharacter int 2147483647
pref set forestLevel int 2147483647
load GamePlay
frames 1
expect log contains "\"SelectedCharacter\" 2147483647 is not one of the"
expect log contains "stored level 2147483647 of mode \"forest\" is outside 1-10"
expect CharacterManager.SelectedPlayer == Ace
expect LevelsHandlerScript.NewLevel == ForestLevel10
