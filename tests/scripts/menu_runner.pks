# The main menu's runner is the selected runner in the outfit chosen for it, whichever outfit
# panel the character screen opened last.
pref set Privacy int 1
boot
until scene == MainMenu 5
frames 1
# fresh install: the first runner in its first outfit
expect MenuRunner.runner == 0
expect MenuRunner.Shown.name == Ace
expect MenuRunner.outfit == 0
let ace0 SkinSelection._shirtMaterials[0]
expect SkinSelection._shirtMesh.color == ${ace0}
# a runner that switches parts: part 1 shown, the others hidden, though another set was opened last
pref set SelectedCharacter int 2
pref set SelectedBlaze int 1
pref set SkinPref string Coral
pref set SelectedCoral int 3
load MainMenu
frames 1
expect MenuRunner.Shown.name == Blaze
expect MenuRunner.outfit == 1
expect SkinSelection1.Skins[1].active == true
expect SkinSelection1.Skins[0].active == false
expect SkinSelection1.Skins[3].active == false
# a runner that swaps materials wears material 2 on both meshes
pref set SelectedCharacter int 3
pref set SelectedCoral int 2
load MainMenu
frames 1
expect MenuRunner.Shown.name == Coral
expect MenuRunner.outfit == 2
let shirt2 SkinSelection._shirtMaterials[2]
let shorts2 SkinSelection._penttMaterials[2]
expect SkinSelection._shirtMesh.color == ${shirt2}
expect SkinSelection.pentMesh.color == ${shorts2}
# a stored selection outside the list shows the first runner with a warning
pref set SelectedCharacter int -2147483648
get log
load MainMenu
frames 1
expect log contains "showing the first"
expect MenuRunner.Shown.name == Ace
