# The course props in a running level, over game time: a rocking piece's angle at 3 s and 6 s,
# the blinking materials' 0.8 s cycle (col2 first), a drone gone 4 s after it starts, the show /
# hide zones reacting to anything that enters, each time it enters, and an orbit camera without
# a target making its own "Cam Target" once, 5 units ahead.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
expect time == 0
place zones/props.json
# the camera's own target, made when it is enabled: 5 units (averageDistance) ahead of it
expect CameraRotate#2.targetObject.name == "Cam Target"
expect CameraRotate#2.targetObject.position == "0 5 -5"
# enabled again somewhere else: the same target, no new one ahead of the new place
set CameraRotate#2.enabled false
set CameraRotate#2.localPosition "10 5 -10"
set CameraRotate#2.enabled true
expect CameraRotate#2.targetObject.name == "Cam Target"
expect CameraRotate#2.targetObject.position == "0 5 -5"
# blinking, sampled mid-way through each 0.4 s half: col2 (blue), col1 (red), blue, red
expect ActiveDroneFlying.droneanim.name == Drone
frames 2 0.1
expect changeMaterialColor.mat.color == "0 0 1 1"
expect changeMaterialColor.mat1.color == "0 0 1 1"
expect ActiveDroneFlying.droneanim.bools == "flyaway, true"
frames 4 0.1
expect changeMaterialColor.mat.color == "1 0 0 1"
expect changeMaterialColor.mat2.color == "1 0 0 1"
frames 4 0.1
expect changeMaterialColor.mat.color == "0 0 1 1"
frames 4 0.1
expect changeMaterialColor.mat.color == "1 0 0 1"
# the rocking piece at game time 3 s: at its limit about z, its own x and y turns dropped
frames 16 0.1
expect PingPong.rotation.x == 0
expect PingPong.rotation.y == 0
expect PingPong.rotation.z > 29.99
expect PingPong.rotation.z <= 30
# the drone: still there at 3.8 s, gone by 4.2 s, its starter left in place
frames 8 0.1
expect ActiveDroneFlying.droneanim.name == Drone
frames 4 0.1
expect ActiveDroneFlying.droneanim == null
expect ActiveDroneFlying.enabled == true
# back at 0 at 6 s
frames 18 0.1
expect PingPong.rotation.z < 0.01
expect PingPong.rotation.z >= 0
# the show / hide zones: a crate (no tag) in, in, and in again; then the runner
expect ActiveNextObj.obj.activeSelf == false
set changeMaterialColor.mat2.position "30 0.5 0"
frames 2
expect ActiveNextObj.obj.activeSelf == true
set changeMaterialColor.mat2.position "30 0.5 5"
frames 2
expect ActiveNextObj.obj.activeSelf == false
set changeMaterialColor.mat2.position "30 0.5 0"
frames 2
expect ActiveNextObj.obj.activeSelf == true
set CharacterManager.SelectedPlayer.position "30 0 5"
frames 2
expect ActiveNextObj.obj.activeSelf == false
