# A runner's sounds: footsteps while it runs on the ground (none standing, none in the air), one
# landing after a jump, the action sound as a zone's move starts; and every button's tap clicks.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 30
expect RunnerSounds.steps == 0
# two seconds of running at 5 m/s: about nine strides of 1.1 m
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
advance 2
expect RunnerSounds.steps > 7
expect RunnerSounds.steps < 11
call Joystick.EndDrag
frames 30
let standing RunnerSounds.steps
advance 1
expect RunnerSounds.steps == ${standing}
# a jump on the spot: no steps in the air, one landing
call HoldButton#2.Press
frames 2
call HoldButton#2.Release
until ThirdPersonController.isGrounded == false 1
until ThirdPersonController.isGrounded == true 2
frames 2
expect RunnerSounds.landings == 1
expect RunnerSounds.steps == ${standing}
# a ladder's move: the action sound once
place zones/action_zones.json
set CharacterManager.SelectedPlayer.position "50 0 0"
frames 2
call HoldButton#3.Press
frames 4
call HoldButton#3.Release
expect RunnerSounds.actions == 1
expect SoundManager.audioSource.lastOneShot == action
# a button's tap plays the click on the sound manager's effects source, then what the button
# itself does sounds: the pause button's click and the pause sound, two one-shots
set SoundManager.audioSource.oneShotCount 0
press GamePlayScript.pausebuttonclicked
expect SoundManager.audioSource.oneShotCount == 2
