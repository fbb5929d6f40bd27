# The on-screen joystick and buttons are for touch screens: hidden while keys, the mouse or a
# gamepad drive the runner, shown from the first touch, hidden again by the next key; the
# player's setting can keep them always shown or never. Hidden, they are not drawn and take no
# touch, but the pause button stays, and the keys drive the runner all along.
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
expect PlayControls.touchShown == false

# A key: still hidden, and the key runs the runner.
let start CharacterManager.SelectedPlayer.position
input key W down
frames 20
input key W up
frames 1
expect CharacterManager.SelectedPlayer.position != ${start}
expect PlayControls.touchShown == false

# A touch: shown, drawn and touchable.
input touch 200 600 down
frames 1
input touch 200 600 up
frames 1
expect PlayControls.touchShown == true

# A key again: hidden again.
input key Space down
frames 1
input key Space up
frames 1
expect PlayControls.touchShown == false
# The mouse and a gamepad count as the desktop's too.
input touch 200 600 down
frames 1
input mouse 640 360
frames 1
expect PlayControls.touchShown == false
input touch 200 600 up
frames 1
expect PlayControls.touchShown == true
input pad South down
frames 1
input pad South up
frames 1
expect PlayControls.touchShown == false
# The pause button is for every player: it works while the touch controls are hidden.
press GamePlayScript.pausebuttonclicked
expect timescale == 0
press GamePlayScript.ResumeGame

# The player's setting: always shown, whatever drives the runner; or never, even under a finger.
pref set TouchControls int 1
restart
until scene == MainMenu 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
input key W down
frames 2
input key W up
frames 1
expect PlayControls.touchShown == true
pref set TouchControls int 2
restart
until scene == MainMenu 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
input touch 200 600 down
frames 2
input touch 200 600 up
frames 1
expect PlayControls.touchShown == false
