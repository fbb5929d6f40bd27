# A "point" pick-up on the runner's way: exactly +50 and the pick-up gone (running over its
# place again adds nothing), the floating points shown at its place turned to its yaw, drifting
# up and fading, removed 1.3 s after the pick-up, and the pick-up sound.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
# the runner's moves on flat ground: the level's course set aside
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
place zones/pickup.json
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect GamePlayScript.gamePoints == 0
expect WorldText == null
let oneShots SoundManager.audioSource.oneShotCount
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
until GamePlayScript.gamePoints == 50 3
call Joystick.EndDrag
expect GamePlayScript.PointsText.text == 50
expect WorldText.text == +50
# at the pick-up's place (the label 0.6 above it), risen by no more than this frame's drift
expect WorldText.position.x == 0
expect WorldText.position.z == 3
expect WorldText.position.y >= 1.6
expect WorldText.position.y < 1.65
expect WorldText.rotation == "0 30 0"
let pick SoundManager.PickUpSound
expect SoundManager.audioSource.lastOneShot == ${pick}
expect SoundManager.audioSource.oneShotCount > ${oneShots}
# still there just before 1.3 s, drifted up out of the way, gone just after
advance 1.2
expect WorldText.text == +50
expect WorldText.position.y > 2.9
advance 0.15
expect WorldText == null
# back over the pick-up's place and forward again: nothing more
call Joystick.BeginDrag
call Joystick.Drag "0 80"
frames 90
call Joystick.EndDrag
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
frames 90
call Joystick.EndDrag
expect GamePlayScript.gamePoints == 50
expect GamePlayScript.PointsText.text == 50
