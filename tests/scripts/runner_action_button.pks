# The level's action button and the runner's zones: the last zone entered or left decides
# (leaving any zone hides it, even one whose ShowActionBtn is false, even inside another zone,
# unless the runner still stands in an action zone whose move a press starts);
# exit ends of crawls, ladders and ropes never show it; a generic zone raises its events and
# shows it when marked; only what is tagged "Player" counts; the button starts the zone's move;
# StopInput pauses the joystick.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
# the runner's moves on flat ground: the level's course set aside
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
place zones/action_zones.json
frames 2
expect GamePlayScript.ActiobButton.active == false
# into the showing zone, then also into the quiet one inside it: still shown
set CharacterManager.SelectedPlayer.position "7.5 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == true
set CharacterManager.SelectedPlayer.position "10 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == true
# out of the quiet zone (ShowActionBtn false), still inside the showing one: hidden
set CharacterManager.SelectedPlayer.position "7.5 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
# exit ends: entering shows nothing; leaving hides a button shown by anything else
set CharacterManager.SelectedPlayer.position "20 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set GamePlayScript.ActiobButton.active true
set CharacterManager.SelectedPlayer.position "25 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set CharacterManager.SelectedPlayer.position "30 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set GamePlayScript.ActiobButton.active true
set CharacterManager.SelectedPlayer.position "35 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set CharacterManager.SelectedPlayer.position "40 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set GamePlayScript.ActiobButton.active true
set CharacterManager.SelectedPlayer.position "45 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
# the zones go by the tag: anything not tagged "Player" neither shows nor hides the button
set CharacterManager.SelectedPlayer.tag Untagged
set CharacterManager.SelectedPlayer.position "50 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set GamePlayScript.ActiobButton.active true
set CharacterManager.SelectedPlayer.position "45 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == true
set GamePlayScript.ActiobButton.active false
set CharacterManager.SelectedPlayer.tag Player
# a ladder's foot shows the button; pressing it climbs the runner to the ladder's top
set CharacterManager.SelectedPlayer.position "50 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 4
call HoldButton#3.Release
expect Animator.layers[0].state == Ladder
until CharacterManager.SelectedPlayer.position == "50 3 0.5" 3
# the generic zone: its enter event, the button, then its exit event and the button hidden
set CharacterManager.SelectedPlayer.position "60 0 0"
frames 2
expect ThirdPersonController.freeSpeed.walkSpeed == 4
expect GamePlayScript.ActiobButton.active == true
set CharacterManager.SelectedPlayer.position "65 0 0"
frames 2
expect ThirdPersonController.freeSpeed.walkSpeed == 5
expect GamePlayScript.ActiobButton.active == false
# StopInput twice, 0.5 s apart: each pause re-enables the level's joystick 1.1 s after its start
expect GamePlayScript._joystick.enabled == true
call GenericActionZone.StopInput
expect GamePlayScript._joystick.enabled == false
advance 0.5
call GenericActionZone.StopInput
advance 0.55
expect GamePlayScript._joystick.enabled == false
advance 0.1
expect GamePlayScript._joystick.enabled == true
# switched off by hand meanwhile: the second pause's end (1.6 s) switches it on again
set GamePlayScript._joystick.enabled false
advance 0.35
expect GamePlayScript._joystick.enabled == false
advance 0.15
expect GamePlayScript._joystick.enabled == true
# a zone's end reaching into a ladder's foot (a beam's end before a rope, say): leaving the zone
# while in the foot keeps the button for the ladder, and the button climbs it
set CharacterManager.SelectedPlayer.position "80 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == false
set CharacterManager.SelectedPlayer.position "81.4 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == true
set CharacterManager.SelectedPlayer.position "82.5 0 0"
frames 2
expect GamePlayScript.ActiobButton.active == true
call HoldButton#3.Press
frames 4
call HoldButton#3.Release
expect Animator.layers[0].state == Ladder
