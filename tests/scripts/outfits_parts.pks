# A character whose outfits are alternative parts: exactly one part group shows, on the screen
# and on the character a level creates.
pref set Character1Status int 1
pref set Cash int 1000
pref set SelectedCharacter int 2
load CharacterSelection
frames 1
expect CharacterSelection.currentCharacter == 1
let p TextureSelection.Vpref
expect TextureSelection.Total == 4
expect SkinSelection1.Skins[0].activeSelf == true
expect SkinSelection1.Skins[2].activeSelf == false
press TextureSelection.SelectTexture 2
expect pref Cash int == 0
expect pref Selected${p} int == 2
expect SkinSelection1.Skins[0].activeSelf == false
expect SkinSelection1.Skins[2].activeSelf == true
expect SkinSelection1.Skins[3].activeSelf == false
press CharacterSelection.SelectCharacter
until scene == LevelSelection 3
frames 1
press LevelSelectionScript.SelectMode desert
press LevelSelectionScript.SelectLevel 0
until scene == GamePlay 3
frames 1
expect CharacterManager.SelectedPlayer == Blaze
expect SkinSelection1._skinNum == 2
expect SkinSelection1.Skins[2].parent == Blaze
expect SkinSelection1.Skins[2].activeSelf == true
expect SkinSelection1.Skins[0].activeSelf == false
expect SkinSelection1.Skins[1].activeSelf == false
