# Nothing moves before the start button: under the story a held stick and jump leave the runner
# standing, and the water and thorns it stands in take nothing; the clock shows its dash. From
# the start button on, the same input runs the runner and the same zones act.
pref set Privacy int 1
pref set SelectedCharacter int 1
net lan
boot
until scene == MainMenu 10
advance 1.5
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 30
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/start_hazards.json
let clock GamePlayScript.currentTime
let shown GamePlayScript.TimeText.text
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
call HoldButton#2.Press
advance 4
expect CourseZone#1.entries == 1
expect CourseZone#2.entries == 1
expect CharacterManager.SelectedPlayer.position.z == 0
expect ThirdPersonController.isGrounded == true
expect ThirdPersonController.currentHealth == 100
expect GamePlayScript.GameComplete == false
expect GamePlayScript.failedImg.active == false
expect GamePlayScript.currentTime == ${clock}
expect GamePlayScript.TimeText.text == ${shown}
call HoldButton#2.Release
# the start button: the stick held all along now runs the runner
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 30
expect CharacterManager.SelectedPlayer.position.z > 1
expect GamePlayScript.currentTime < ${clock}
call Joystick.EndDrag
# and the zones act on the runner: thorns brought to it hurt, water brought to it ends the run
let at CharacterManager.SelectedPlayer.position
set CourseZone#2.position "${at}"
frames 5
expect CourseZone#2.entries == 2
expect ThirdPersonController.currentHealth == 65
set CourseZone#1.position "${at}"
frames 5
expect CourseZone#1.entries == 2
expect GamePlayScript.GameComplete == true
expect GamePlayScript.failedImg.active == true

# The rate panel over a running level stands it still: the clock, the runner under a held stick;
# declining it lets the level go on from where it stood.
pref set warehouseLevel int 5
pref set AlreadyRated int 0
set LevelSelectionScript.currentModeName warehouse
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect GamePlayScript.RateDialouge.active == true
expect timescale == 0
expect PausesPlay.holding == true
call Joystick.BeginDrag
call Joystick.Drag "0 -80"
let clock GamePlayScript.currentTime
let z CharacterManager.SelectedPlayer.position.z
advance 20
expect GamePlayScript.currentTime == ${clock}
expect CharacterManager.SelectedPlayer.position.z == ${z}
press GamePlayScript.LaterClicked
expect GamePlayScript.RateDialouge.active == false
expect timescale == 1
frames 30
expect GamePlayScript.currentTime < ${clock}
expect CharacterManager.SelectedPlayer.position.z > ${z}
call Joystick.EndDrag
# a pause panel opened over the rate panel and resumed leaves the level still behind the panel
call GamePlayScript.LevelsChwlian
expect timescale == 0
call GamePlayScript.pausebuttonclicked
call GamePlayScript.ResumeGame
let clock GamePlayScript.currentTime
frames 30
expect GamePlayScript.currentTime == ${clock}
expect timescale == 0
call GamePlayScript.LikeClicked
expect timescale == 1

# The new-runner offer holds the level too; a watched video closes it and play goes on.
pref delete Character1Status
pref set warehouseLevel int 3
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect GamePlayScript.LadyCharacterPanel.active == true
expect timescale == 0
let clock GamePlayScript.currentTime
ad video result finished
press GamePlayScript.WatchVideoToUnlockCharacter
advance 0.5
expect GamePlayScript.currentTime == ${clock}
until GamePlayScript.LadyCharacterPanel.active == false 3
expect pref Character1Status int == 1
expect timescale == 1
frames 10
expect GamePlayScript.currentTime < ${clock}

# Shown outside the running level (under the story), a panel holds nothing.
pref delete Character1Status
load GamePlay
frames 1
call GamePlayScript.LevelsChwlian
expect GamePlayScript.LadyCharacterPanel.active == true
expect timescale == 1
expect PausesPlay.holding == false
# a level left while a panel held it leaves nothing held behind: the next level pauses and resumes
call GamePlayScript.GameStartFun
call GamePlayScript.UnlockLadyReward
pref delete Character1Status
call GamePlayScript.LevelsChwlian
expect timescale == 0
load GamePlay
until GamePlayScript.OkBtn.active == true 10
pref set Character1Status int 1
press GamePlayScript.GameStartFun
expect timescale == 1
call GamePlayScript.pausebuttonclicked
call GamePlayScript.ResumeGame
expect timescale == 1
expect log lacks ERROR
