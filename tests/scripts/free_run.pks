# The free run: an open course with no countdown. The runner stands on the free course's start,
# the stick runs it, and a fall puts it back at the start instead of failing anything.
pref set Privacy int 1
pref set SelectedCharacter int 1
load FreeMode
frames 30
expect scene == FreeMode
expect CharacterManager.SelectedPlayer.tag == Player
expect CourseRoute.points.length > 10
expect ThirdPersonController.isGrounded == true
expect CharacterManager.SelectedPlayer.position.z == 0
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
frames 36
call Joystick.EndDrag
frames 5
expect CharacterManager.SelectedPlayer.position.z > 2
expect ThirdPersonController.isGrounded == true
# off the side of the start: down past the forest floor, then back at the start, still running
call Joystick.BeginDrag
call Joystick.Drag "80 0"
until CharacterManager.SelectedPlayer.position.y < -1 5
call Joystick.EndDrag
until CharacterManager.SelectedPlayer.position.y > -0.01 5
expect CharacterManager.SelectedPlayer.position.x < 0.5
expect CharacterManager.SelectedPlayer.position.z < 0.5
expect ThirdPersonController.isDead == false
frames 30
expect ThirdPersonController.isGrounded == true
expect scene == FreeMode
