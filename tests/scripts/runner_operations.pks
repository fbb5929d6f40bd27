# The operations the scene's events call on the runner: free-movement speeds, the balance
# wobble, snapping and lining up with a target, turning to it, and death.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
# the runner's moves on flat ground: the level's course set aside
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
place zones/targets.json
frames 1
call PlayerScript.changeFreeSpeed 2
expect ThirdPersonController.freeSpeed.walkSpeed == 2
expect ThirdPersonController.freeSpeed.runningSpeed == 2.3
expect ThirdPersonController.freeSpeed.sprintSpeed == 6.5
expect ThirdPersonController.freeSpeed.crouchSpeed == 1.5
call PositionAndRotation.changeFreeSpeed 3
expect ThirdPersonController.freeSpeed.walkSpeed == 3
expect ThirdPersonController.freeSpeed.runningSpeed == 3.3
let runner CharacterManager.SelectedPlayer.name
expect PositionAndRotation.player.name == ${runner}
expect PositionAndRotation.playerScript.name == ${runner}
call PositionAndRotation.UnbalancedState true
expect call Animator.GetBool unbalanced == true
frames 2
expect Animator.layers[0].state == Balance
call PlayerScript.UnbalancedState false
expect call Animator.GetBool unbalanced == false
frames 2
expect Animator.layers[0].state == Idle
# the gradual turn: t = 8 (strafe rotation speed) x 1/60 of the way to yaw 40, pitch and roll kept
call PositionAndRotation.RotationToTransform CrawlZone.end
expect CharacterManager.SelectedPlayer.rotation.y > 5.2
expect CharacterManager.SelectedPlayer.rotation.y < 5.5
expect CharacterManager.SelectedPlayer.rotation.x == 0
expect CharacterManager.SelectedPlayer.rotation.z == 0
# lining up: at most 20 x 1/60 towards the target's x per call, own y and z kept, never past it
call PositionAndRotation.PositionToTransform CrawlZone.end
expect CharacterManager.SelectedPlayer.position.x > 0.333
expect CharacterManager.SelectedPlayer.position.x < 0.334
expect CharacterManager.SelectedPlayer.position.y == 0
expect CharacterManager.SelectedPlayer.position.z == 0
call PositionAndRotation.PositionToTransform CrawlZone.end
call PositionAndRotation.PositionToTransform CrawlZone.end
call PositionAndRotation.PositionToTransform CrawlZone.end
call PositionAndRotation.PositionToTransform CrawlZone.end
call PositionAndRotation.PositionToTransform CrawlZone.end
expect CharacterManager.SelectedPlayer.position.x == 2
call PositionAndRotation.PositionToTransform CrawlZone.end
expect CharacterManager.SelectedPlayer.position == "2 0 0"
# the snap: at once to the target's x
set CharacterManager.SelectedPlayer.position "-3 0 1"
call PlayerScript.PositionWithAnotherTransform CrawlZone.end
expect CharacterManager.SelectedPlayer.position == "2 0 1"
# the forced turn: all three axes of the target at once
call PositionAndRotation.ForceRotationToTarget CrawlZone.end
expect CharacterManager.SelectedPlayer.rotation == "10 40 5"
# death ends the level on its failure path at once
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
call PlayerScript.PlayerDead
expect GamePlayScript.GameComplete == true
until GamePlayScript.FailDialog.active == true 10
