# The spawned runner in an adventure level: tagged "Player", followed by the level camera, standing
# on the level's floor; the on-screen stick runs it forward a few metres (the camera looks along
# +z, so forward on the stick is +z) and the jump button lifts it off the floor and lands it.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 30
# the runner's moves on flat ground: the level's course set aside
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
expect CharacterManager.SelectedPlayer.tag == Player
expect CameraRotate.targetObject.tag == Player
expect ThirdPersonInput.cameraTransform.name == "Main Camera"
expect ThirdPersonController.isGrounded == true
expect CharacterManager.SelectedPlayer.position.x == 0
expect CharacterManager.SelectedPlayer.position.z == 0
expect CharacterManager.SelectedPlayer.position.y < 0.02
expect Animator.layers[0].state == Idle
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
# full stick forward (the drag's y runs down the screen)
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
frames 60
expect CharacterManager.SelectedPlayer.position.z > 3
expect CharacterManager.SelectedPlayer.position.x == 0
expect CharacterManager.SelectedPlayer.position.y < 0.02
expect Animator.layers[0].state == Run
expect Animator.floats[0].name == Speed
expect Animator.floats[0].value > 0.9
# the jump button while running: in the air, then back on the floor further on
call HoldButton#2.Press
frames 10
call HoldButton#2.Release
expect ThirdPersonController.isGrounded == false
expect CharacterManager.SelectedPlayer.position.y > 0.5
expect Animator.layers[0].state == Jump
until ThirdPersonController.isGrounded == true 3
expect CharacterManager.SelectedPlayer.position.y < 0.02
call Joystick.EndDrag
frames 30
expect Animator.layers[0].state == Idle
expect Animator.floats[0].value == 0
# the camera keeps the runner in view: it follows, its distance blending toward the desired one
let rz CharacterManager.SelectedPlayer.position.z
expect CameraRotate.position.z < ${rz}
expect CameraRotate.position.z > 0
