# The level scenes turn the choice into the world: the selected character at the start point
# (or on the range's carrier), the mode's environment and the chosen level's content.
pref set SelectedCharacter int 3
pref set desertLevel int 4
load LevelSelection
frames 1
press LevelSelectionScript.SelectMode desert
load GamePlay
frames 1
expect CharacterManager.currentPlayer == 2
expect CharacterManager.SelectedPlayer == Coral
expect CharacterManager.SelectedPlayer.parent == null
let start CharacterManager.PlayerPosition.position
expect CharacterManager.SelectedPlayer.position == ${start}
expect EnvironmentManager.modeName == desert
expect EnvironmentManager.DesertEnv.active == true
expect EnvironmentManager.ForestEnv.active == false
expect EnvironmentManager.warehouseEnv.active == false
expect LevelsHandlerScript.currentLevel == 4
expect LevelsHandlerScript.modeName == desert
expect LevelsHandlerScript.NewLevel == DesertLevel4
expect LevelsHandlerScript.NewLevel.active == true
expect LevelsHandlerScript.NewLevel.parent == null
# forest and warehouse, level 1 when nothing was stored
load LevelSelection
frames 1
press LevelSelectionScript.SelectMode forest
load GamePlay
frames 1
expect EnvironmentManager.ForestEnv.active == true
expect EnvironmentManager.DesertEnv.active == false
expect LevelsHandlerScript.currentLevel == 1
expect LevelsHandlerScript.NewLevel == ForestLevel1
set LevelSelectionScript.currentModeName warehouse
pref set warehouseLevel int 10
load GamePlay
frames 1
expect EnvironmentManager.warehouseEnv.active == true
expect EnvironmentManager.ForestEnv.active == false
expect LevelsHandlerScript.NewLevel == WarehouseLevel10
# the shooting range: no environment, the character on the carrier at its fixed local pose
set LevelSelectionScript.currentModeName Shooting
load ShootingLevel
frames 1
expect CharacterManager.isShooter == true
expect CharacterManager.SelectedPlayer == Coral
expect CharacterManager.SelectedPlayer.parent == Carrier
expect CharacterManager.SelectedPlayer.localPosition == "0.16 -1.65 0.185"
# (-8.4, -9, 0) degrees, printed in 0..360
expect CharacterManager.SelectedPlayer.localRotation == "351.6 351 0"
expect EnvironmentManager.modeName == Shooting
# a stored selection outside the list spawns the first character with a warning
pref set SelectedCharacter int 9
get log
load GamePlay
frames 1
expect log contains "spawning the first"
expect CharacterManager.SelectedPlayer == Ace
pref delete SelectedCharacter
load FreeMode
frames 1
expect CharacterManager.SelectedPlayer == Ace
expect log lacks ERROR
