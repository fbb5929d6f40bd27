# The gamepad's right stick turns the level camera and the range's aim, with the mouse look's
# invert-Y; a stick resting a little off centre turns nothing.
pref set Privacy int 1
pref set forestLevel int 1
pref set ShootingLevel int 1
boot
until scene == MainMenu 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
advance 1
let x0 CameraRotate.xDeg
let y0 CameraRotate.yDeg

# Inside the dead zone: nothing.
input stick right 0.15 -0.1
frames 20
expect CameraRotate.xDeg == ${x0}
expect CameraRotate.yDeg == ${y0}

# Right turns the view right, as a drag to the right does; held, it keeps turning.
input stick right 1 0
frames 10
expect CameraRotate.xDeg > ${x0}
let x1 CameraRotate.xDeg
expect CameraRotate.yDeg == ${y0}
frames 10
expect CameraRotate.xDeg > ${x1}
# Let go: it stops where it was.
input stick right 0 0
frames 1
let x2 CameraRotate.xDeg
frames 10
expect CameraRotate.xDeg == ${x2}

# Up looks up (the pitch falls, as a drag upward makes it); left turns back.
input stick right 0 1
frames 10
input stick right 0 0
expect CameraRotate.yDeg < ${y0}
input stick right -1 0
frames 10
input stick right 0 0
expect CameraRotate.xDeg < ${x2}

# Paused, the stick turns nothing.
press GamePlayScript.pausebuttonclicked
frames 1
let x3 CameraRotate.xDeg
input stick right 1 0
frames 10
input stick right 0 0
expect CameraRotate.xDeg == ${x3}

# Inverted, up looks down.
load MainMenu
until scene == MainMenu 10
set ControlsScript.active true
frames 1
press ControlsScript.ToggleInvertY
expect ControlsScript.InvertLabel.text == "Invert Y: On"
set ControlsScript.active false
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
advance 1
let y2 CameraRotate.yDeg
input stick right 0 1
frames 10
input stick right 0 0
expect CameraRotate.yDeg > ${y2}

# The range's aim: right turns right, up looks down while inverted; the aim's own limits hold.
load MainMenu
until scene == MainMenu 10
set LevelSelectionScript.currentModeName Shooting
load ShootingLevel
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
let yaw0 RangeAim.yaw
let pitch0 RangeAim.pitch
input stick right 1 0
frames 10
input stick right 0 0
expect RangeAim.yaw < ${yaw0}
input stick right 0 1
frames 10
input stick right 0 0
expect RangeAim.pitch > ${pitch0}
input stick right 1 0
frames 300
input stick right 0 0
expect RangeAim.yaw == -32
