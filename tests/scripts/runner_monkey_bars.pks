# Monkey bars ("monkeyMove" zone): the runner hangs; each physics step the forward stick goes to
# the animator's "monkeyMove" unchanged and `val` = stick x step x 1.5; only a stick strictly
# above 0.3 moves the runner along +z, never backwards.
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
place zones/bars.json
frames 2
expect ThirdPersonController.hanging == true
expect Animator.layers[0].state == MonkeyBars
let z0 CharacterManager.SelectedPlayer.position.z
# exactly 0.3 (24 of the stick's 80 pixels): the value arrives, the runner stays
call Joystick.BeginDrag
call Joystick.Drag "0 -24"
frames 30
expect call Animator.GetFloat monkeyMove == 0.3
expect PlayerScript.val > 0.00899
expect PlayerScript.val < 0.00901
expect CharacterManager.SelectedPlayer.position.z == ${z0}
call Joystick.EndDrag
# 0.31: it moves forward along z, and only along z
call Joystick.BeginDrag
call Joystick.Drag "0 -24.8"
frames 30
expect call Animator.GetFloat monkeyMove > 0.3
expect CharacterManager.SelectedPlayer.position.z > ${z0}
expect CharacterManager.SelectedPlayer.position.x == 0
expect CharacterManager.SelectedPlayer.position.y < 0.02
call Joystick.EndDrag
# the stick reaches the controller on the next frame's steps
frames 2
let z1 CharacterManager.SelectedPlayer.position.z
# pulled back: the animator gets the negative value, the runner does not move back
call Joystick.BeginDrag
call Joystick.Drag "0 40"
frames 30
expect call Animator.GetFloat monkeyMove == -0.5
expect PlayerScript.val < 0
expect CharacterManager.SelectedPlayer.position.z == ${z1}
call Joystick.EndDrag
# a jump lets go of the bars
call HoldButton#2.Press
frames 4
call HoldButton#2.Release
expect ThirdPersonController.hanging == false
