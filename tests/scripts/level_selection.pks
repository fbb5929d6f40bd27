# The level selection on a fresh install, as a player reaches it from the character screen.
load CharacterSelection
frames 1
press CharacterSelection.SelectCharacter
until scene == LevelSelection 3
frames 1
# the mode panel shows with "forest" preselected; the screen applies the stored volume
expect LevelSelectionScript.currentModeName == forest
expect LevelSelectionScript.currentModeNum == 1
expect LevelSelectionScript.ModeSelection.active == true
expect LevelSelectionScript.LevelsPanel.active == false
expect volume == 0
expect playing SoundManager.MainMenuSound == true
# the first opening of the run shows no custom interstitial
expect LevelSelectionScript.customeInter.active == false
expect LevelSelectionScript.customInterCall == 1
# every mode: level 1 open, 2 to 10 locked, the mode's button images
press LevelSelectionScript.SelectMode desert
expect LevelSelectionScript.LevelsPanel.active == true
expect LevelSelectionScript.ModeSelection.active == false
expect LevelSelectionScript.currentModeNum == 0
expect LevelSelectionScript.buttons[0].interactable == true
expect LevelSelectionScript.Locks[0].activeSelf == false
expect LevelSelectionScript.buttons[1].interactable == false
expect LevelSelectionScript.Locks[1].activeSelf == true
expect LevelSelectionScript.buttons[9].interactable == false
expect LevelSelectionScript.Locks[9].activeSelf == true
let ds LevelSelectionScript.desertSprites[4]
expect LevelSelectionScript.buttons[4].sprite == ${ds}
# the way back to the modes
press Object.SetActive true
expect LevelSelectionScript.ModeSelection.active == true
expect LevelSelectionScript.LevelsPanel.active == false
press LevelSelectionScript.SelectMode warehouse
expect LevelSelectionScript.currentModeNum == 2
expect LevelSelectionScript.buttons[0].interactable == true
expect LevelSelectionScript.buttons[1].interactable == false
press Object.SetActive true
press LevelSelectionScript.SelectMode forest
expect LevelSelectionScript.currentModeNum == 1
expect LevelSelectionScript.buttons[1].interactable == false
let fs LevelSelectionScript.forestSprites[4]
expect LevelSelectionScript.buttons[4].sprite == ${fs}
press Object.SetActive true
press LevelSelectionScript.SelectMode Shooting
expect LevelSelectionScript.currentModeNum == 3
expect LevelSelectionScript.buttons[0].interactable == true
expect LevelSelectionScript.Locks[1].activeSelf == true
# the mode number of each name, and -1 (images unchanged) for any other
expect call LevelSelectionScript.CheckModeNum == 3
set LevelSelectionScript.currentModeName beach
expect call LevelSelectionScript.CheckModeNum == -1
set LevelSelectionScript.currentModeName Shooting
# level index 2 of "Shooting" (opened here by the store) writes 3 and loads the range after 2 s
pref set ShootingModeT_Levels int 3
call LevelSelectionScript.SelectMode Shooting
expect LevelSelectionScript.buttons[2].interactable == true
expect LevelSelectionScript.Locks[2].activeSelf == false
expect LevelSelectionScript.buttons[3].interactable == false
press LevelSelectionScript.SelectLevel 2
expect pref ShootingLevel int == 3
expect LevelSelectionScript.Loading.active == true
expect playing LevelSelectionScript.buttonclick == true
advance 1.9
expect scene == LevelSelection
advance 0.2
expect scene == ShootingLevel
# Back on the next opening: the loading panel, the character screen 2 s later
load LevelSelection
frames 1
press LevelSelectionScript.BackClicked
expect LevelSelectionScript.Loading.active == true
advance 1.9
expect scene == LevelSelection
advance 0.2
expect scene == CharacterSelection
# free mode loads at once
load LevelSelection
frames 1
press LevelSelectionScript.LoadFreeModeScene
frames 1
expect scene == FreeMode
