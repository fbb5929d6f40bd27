# The zone that stands the runner up, free climbing switched on once 2 s into the level, and the
# health hooks: the hurt and jump sounds, the health offer below 30, the video's +100 capped,
# and damage down to nothing ending the level on its failure path.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
# free climbing: as the kit leaves it (off) until 2 s of game time after the level's start
frames 1
# the runner's moves on flat ground: the level's course set aside
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
expect FreeClimb.enabled == false
advance 1.9
expect FreeClimb.enabled == false
advance 0.2
expect FreeClimb.enabled == true
# once only: switched off again it stays off
set FreeClimb.enabled false
advance 3
expect FreeClimb.enabled == false
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
# a crouch passage, then the zone that stands the runner up
place zones/exit_crouch.json
call Joystick.BeginDrag
call Joystick.Drag "0 -40"
until ThirdPersonController.isCrouching == true 3
expect ThirdPersonController.inCrouchArea == true
expect Animator.layers[0].state == CrouchWalk
until CharacterManager.SelectedPlayer.position.z > 5.3 5
expect ThirdPersonController.isCrouching == false
expect ThirdPersonController.inCrouchArea == false
call Joystick.EndDrag
# health: a hit to 40 plays the hurt sound and offers nothing; one below 30 shows the offer
let hurt SoundManager.HurtSound
call ThirdPersonController.TakeDamage 60
expect ThirdPersonController.currentHealth == 40
expect SoundManager.audioSource.lastOneShot == ${hurt}
expect GamePlayScript.HealthVideoBtn.active == false
call ThirdPersonController.TakeDamage 10
expect ThirdPersonController.currentHealth == 30
expect GamePlayScript.HealthVideoBtn.active == false
call ThirdPersonController.TakeDamage 1
expect ThirdPersonController.currentHealth == 29
expect GamePlayScript.HealthVideoBtn.active == true
frames 1
expect Animator.layers[0].state == Hurt
# the video's reward: +100 through change-health, capped at the maximum, and the offer hidden
call GamePlayScript.UpdateHealthOnVideo
expect ThirdPersonController.currentHealth == 100
expect GamePlayScript.HealthVideoBtn.active == false
# a jump plays the jump sound
let jump SoundManager.JumpSound
call HoldButton#2.Press
frames 3
call HoldButton#2.Release
expect ThirdPersonController.isGrounded == false
expect SoundManager.audioSource.lastOneShot == ${jump}
# damage down to nothing: the runner dies and the level fails, as its kill zone's PlayerDead does
expect GamePlayScript.GameComplete == false
call ThirdPersonController.TakeDamage 100
expect ThirdPersonController.isDead == true
expect GamePlayScript.GameComplete == true
until GamePlayScript.FailDialog.active == true 10
