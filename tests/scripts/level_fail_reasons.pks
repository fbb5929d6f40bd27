# The failure banner and panel say why the run ended: the water, a kill block, the thorns (only
# the hit that takes the last health names them), the clock; "So close!" follows only when the
# runner ended within 10 m of the goal. A restart shows the story whole with START ready.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest

# the water
load GamePlay
frames 1
let water FailureReason.water
let block FailureReason.killBlock
let thorns FailureReason.thorns
let late FailureReason.timeUp
let close FailureReason.soClose
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/fail_causes.json
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set CourseZone#2.position "0 1 0"
frames 3
expect GamePlayScript.failCause == water
expect GamePlayScript.failedImg.active == true
# the view stays over the water where she fell in, rather than following her under it
expect call CameraRotate.heightHeld == true
expect FailureReason.shown == ${water}
expect FailureReason.labels[0].text == ${water}
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text == ${water}

# a kill block, the runner close to the goal
load GamePlay
frames 1
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/fail_causes.json
set CourseZone#1.position "4 1 7"
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set CourseZone#3.position "0 1 0"
frames 3
expect GamePlayScript.failCause == killBlock
expect FailureReason.shown contains ${block}
expect FailureReason.shown contains ${close}

# the thorns: a first hit leaves health and names nothing; the second takes the rest
load GamePlay
frames 1
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/fail_causes.json
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set CourseZone#4.position "0 1 0"
frames 3
expect ThirdPersonController.currentHealth == 40
expect GamePlayScript.failCause == none
expect GamePlayScript.GameComplete == false
set CourseZone#4.position "20 1 20"
frames 3
set CourseZone#4.position "0 1 0"
frames 3
expect ThirdPersonController.currentHealth == 0
expect GamePlayScript.failCause == thorns
expect FailureReason.shown == ${thorns}

# out of time, far from the goal: no "So close!"
load GamePlay
frames 1
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/fail_causes.json
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set GamePlayScript.currentTime 0.01
frames 3
expect GamePlayScript.failCause == timeUp
expect FailureReason.shown == ${late}
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text == ${late}

# TRY AGAIN: the same level opens with its story written out whole and START ready at once
let story GamePlayScript.story
press GamePlayScript.RestartClicked
advance 2.1
frames 1
expect GamePlayScript.objectiveText.text == ${story}
expect GamePlayScript.OkBtn.active == true
expect GamePlayScript.GameStart == false
expect GamePlayScript.failCause == none
# the runner still stands still under it, and START plays
let z CharacterManager.SelectedPlayer.position.z
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
frames 30
expect CharacterManager.SelectedPlayer.position.z == ${z}
press GamePlayScript.GameStartFun
frames 30
expect CharacterManager.SelectedPlayer.position.z > ${z}
call Joystick.EndDrag
# a level reached any other way types its story again
call GamePlayScript.HomeClicked
advance 2.1
load GamePlay
frames 1
expect GamePlayScript.OkBtn.active == false
expect GamePlayScript.objectiveText.text != ${story}
expect log lacks ERROR
