# A course's thorns hurt the runner while the level runs and kill it at no health; once the
# goal is reached they take nothing, so a won level never turns into a failed one.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/goal_then_thorns.json
expect CourseZone#1.name == Goal
expect CourseZone#2.name == Thorns
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
until GamePlayScript.GameComplete == true 5
call Joystick.EndDrag
expect CourseZone#1.entries == 1
# the thorns come to the runner standing at the goal: they take nothing
let at CharacterManager.SelectedPlayer.position
set CourseZone#2.position "${at}"
advance 0.5
expect CourseZone#2.entries == 1
expect ThirdPersonController.currentHealth == 100
until GamePlayScript.CompleteDialog.active == true 10
expect GamePlayScript.FailDialog.active == false

# the same thorns with the goal out of reach: 150 damage ends the level on its failure path
load GamePlay
frames 1
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/goal_then_thorns.json
set CourseZone#1.position "0 1 60"
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
until GamePlayScript.FailDialog.active == true 10
expect CourseZone#2.entries == 1
expect ThirdPersonController.currentHealth == 0
expect GamePlayScript.CompleteDialog.active == false
