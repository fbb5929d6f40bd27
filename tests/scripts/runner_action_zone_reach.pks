# The action button works wherever "ACT" shows along a zone, as a player meets it: warehouse 1's
# rope ("HoistChain", its near edge at z 43.7 on a floor 1 m up; the far floor from z 47.7).
# From a step back, at the edge, off to one side and falling past the edge, a press swings the
# runner over to the far floor. (A key press a moment before reaching the zone or after leaving
# it, when the on-screen button is hidden, is ControllerZones.APressJustBefore... .)
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set warehouseLevel int 1
set LevelSelectionScript.currentModeName warehouse
load GamePlay
frames 2
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 5
# two steps back from the zone: no ACT
set CharacterManager.SelectedPlayer.position "0 1 41.2"
frames 3
expect GamePlayScript.ActiobButton.active == false
# a step back from the grab: ACT, and the press works
set CharacterManager.SelectedPlayer.position "0 1 42.1"
frames 3
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
frames 4
expect Animator.layers[0].state == Rope
until CharacterManager.SelectedPlayer.position.z > 48.29 4
frames 10
expect CharacterManager.SelectedPlayer.position.y > 0.99
# right at the edge (first off the far side's exit end, which hides ACT as it is left)
set CharacterManager.SelectedPlayer.position "0 1 41.2"
frames 3
set CharacterManager.SelectedPlayer.position "0 1 43.6"
frames 3
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
frames 4
expect Animator.layers[0].state == Rope
until CharacterManager.SelectedPlayer.position.z > 48.29 4
frames 10
# off to one side of the rope, near the deck's side
set CharacterManager.SelectedPlayer.position "0 1 41.2"
frames 3
set CharacterManager.SelectedPlayer.position "0.8 1 43.0"
frames 3
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
frames 4
expect Animator.layers[0].state == Rope
until CharacterManager.SelectedPlayer.position.z > 48.29 4
frames 10
expect CharacterManager.SelectedPlayer.position.x < 0.05
# ran off the edge: falling past it, ACT still shows and the press still catches the rope
set CharacterManager.SelectedPlayer.position "0 1 41.2"
frames 3
set CharacterManager.SelectedPlayer.position "0 0.9 44.3"
frames 1
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
frames 4
expect Animator.layers[0].state == Rope
until CharacterManager.SelectedPlayer.position.z > 48.29 4
frames 10
expect CharacterManager.SelectedPlayer.position.y > 0.99
# away from the zone the on-screen button is hidden: nothing to press, nothing moves
set CharacterManager.SelectedPlayer.position "0 1 43.0"
frames 3
set CharacterManager.SelectedPlayer.position "0 1 40.9"
frames 60
expect GamePlayScript.ActiobButton.active == false
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
frames 30
expect CharacterManager.SelectedPlayer.position.z < 41
# Off the rope's far end and on into the ladder's foot, which it overlaps: leaving the rope's end
# after entering the foot keeps ACT on, and the button climbs the ladder (a touch player had no
# button there).
set CharacterManager.SelectedPlayer.position "0 1 43.0"
frames 3
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
until CharacterManager.SelectedPlayer.position.z > 48.29 4
frames 10
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
until CharacterManager.SelectedPlayer.position.z > 49.5 3
frames 6
call Joystick.EndDrag
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 2
call HoldButton#3.Release
until CharacterManager.SelectedPlayer.position.y > 2.5 4
