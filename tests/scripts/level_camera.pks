# The level camera orbits the runner: ClampAngle's cases, the pitch held inside
# its limits, SetPos taking exactly 20 frames, and the drag area switching the drag state.
pref set Privacy int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
# it orbits the spawned runner
let runner CharacterManager.SelectedPlayer.name
expect CameraRotate.targetObject.name == ${runner}
expect CameraRotate.targetObject.tag == Player
expect CameraRotate.isDragging == false
expect call CameraRotate.ClampAngle 370 -360 360 == 10
expect call CameraRotate.ClampAngle -365 -360 360 == -5
expect call CameraRotate.ClampAngle 100 -80 80 == 80
set CameraRotate.yDeg 100
frames 1
expect CameraRotate.yDeg == 80
set CameraRotate.yDeg -95
frames 1
expect CameraRotate.yDeg == -80
call CameraRotate.SetPos 40 20 8
frames 19
expect CameraRotate.moving == true
frames 1
expect CameraRotate.moving == false
expect CameraRotate.xDeg == 40
expect CameraRotate.yDeg == 20
expect CameraRotate.desiredDistance == 8
call CameraRotate.OnBeginDrag
expect CameraRotate.isDragging == true
call CameraRotate.OnEndrag
expect CameraRotate.isDragging == false
