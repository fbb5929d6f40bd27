# Forest 10: the balance beam's far end reaches into the rope's grab zone on the platform after it.
# Stepping off the beam while already in the grab zone must leave the action button shown (it
# hid, and a player on the touch controls stood before the rope with nothing to press); the
# button then starts the ride.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
expect GamePlayScript.ActiobButton.active == false
# on the beam's end
set CharacterManager.SelectedPlayer.position "1.1 6.05 107.5"
frames 2
expect GamePlayScript.ActiobButton.active == false
# the runner's front in the grab zone, its back still over the beam: shown
set CharacterManager.SelectedPlayer.position "1.1 6.05 108.57"
frames 2
expect GamePlayScript.ActiobButton.active == true
# off the beam, at the rope: still shown
set CharacterManager.SelectedPlayer.position "1.1 6.05 109.6"
frames 2
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 4
call HoldButton#3.Release
expect Animator.layers[0].state == Rope
