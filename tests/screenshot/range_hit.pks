# A hit on the busiest range layout as the player sees it: the mission card closed, the aim
# turned onto the left bottle, one shot, and a few frames later the glass burst, the flying
# shards and the floating points under and over the crosshair.
pref set Privacy int 1
set LevelSelectionScript.currentModeName Shooting
pref set ShootingLevel int 10
load ShootingLevel
frames 1
until GamePlayScript.OkBtn.active == true 20
click GamePlayScript.OkBtn
frames 30
set RangeAim.yaw -13.74
set RangeAim.pitch -1.95
call RangeAim.Turn "0 0"
call shootingHandler.Shoot true
expect Pistol.lastHitName == Face
expect shootingHandler.score == 20
frames 5
