# The pause panel's Stick / D-Pad / Buttons choice changes the on-screen controls to that layout,
# and each layout runs the runner: the stick as before, the d-pad's four arrows, the row of big
# arrow buttons. A level opens on the layout of the stored "Controls" choice (the stick for any
# other value); the choice itself is not stored.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 30
set LevelsHandlerScript.NewLevel.activeSelf false
place zones/flat_ground.json
expect ControlLayout.shown == 0
expect ControlLayout.layouts[0].active == true
expect ControlLayout.layouts[1].active == false
expect ControlLayout.layouts[2].active == false
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2

# the d-pad: its up arrow runs the runner ahead, its right arrow to the right
call GamePlayScript.pausebuttonclicked
press PausedScript.ActiveTick 1
expect PausedScript.Ticks[1].activeSelf == true
expect ControlLayout.shown == 1
expect ControlLayout.layouts[0].active == false
expect ControlLayout.layouts[1].active == true
expect ControlLayout.layouts[2].active == false
call GamePlayScript.ResumeGame
let z CharacterManager.SelectedPlayer.position.z
call HoldButton#1.Press
expect HoldButton#1.move == "0 1"
frames 45
call HoldButton#1.Release
expect CharacterManager.SelectedPlayer.position.z > ${z}
frames 30
let x CharacterManager.SelectedPlayer.position.x
expect HoldButton#3.move == "1 0"
call HoldButton#3.Press
frames 45
call HoldButton#3.Release
# to the viewer's right: our objects look along +Z with +X on the viewer's left
expect CharacterManager.SelectedPlayer.position.x < ${x}
frames 30

# the arrow buttons: the big left arrow runs the runner to the left
call GamePlayScript.pausebuttonclicked
press PausedScript.ActiveTick 2
expect ControlLayout.shown == 2
expect ControlLayout.layouts[1].active == false
expect ControlLayout.layouts[2].active == true
call GamePlayScript.ResumeGame
let x CharacterManager.SelectedPlayer.position.x
expect HoldButton#1.move == "-1 0"
call HoldButton#1.Press
frames 45
call HoldButton#1.Release
expect CharacterManager.SelectedPlayer.position.x > ${x}
frames 30
let z CharacterManager.SelectedPlayer.position.z
call HoldButton#2.Press
frames 45
call HoldButton#2.Release
expect CharacterManager.SelectedPlayer.position.z > ${z}
# jump is the same button in every layout
call HoldButton#6.Press
frames 5
call HoldButton#6.Release
expect ThirdPersonController.isGrounded == false
until ThirdPersonController.isGrounded == true 3

# back to the stick
call GamePlayScript.pausebuttonclicked
press PausedScript.ActiveTick 0
expect ControlLayout.shown == 0
expect ControlLayout.layouts[0].active == true
expect ControlLayout.layouts[2].active == false
call GamePlayScript.ResumeGame

# a level opens on the stored choice; a value out of range opens on the stick
pref set Controls int 1
load GamePlay
frames 1
expect ControlLayout.shown == 1
expect ControlLayout.layouts[1].active == true
expect ControlLayout.layouts[0].active == false
pref set Controls int 9
load GamePlay
frames 1
expect ControlLayout.shown == 0
expect ControlLayout.layouts[0].active == true
expect log lacks ERROR
