# Bad range data: each case logs a warning naming what is wrong and plays on safely.
pref set Privacy int 1
set LevelSelectionScript.currentModeName Shooting

# A stored level outside 1-10 plays the nearest level there is.
pref set ShootingLevel int 0
get log
load ShootingLevel
frames 1
expect log contains "stored level 0 of mode \"Shooting\" is outside 1-10; playing level 1"
expect shootingHandler.currentLevel == 0
expect shootingHandler.bullets == 7
pref set ShootingLevel int -2147483648
load ShootingLevel
frames 1
expect log contains "stored level -2147483648 of mode \"Shooting\" is outside 1-10; playing level 1"
expect shootingHandler.currentLevel == 0
pref set ShootingLevel int 2147483647
load ShootingLevel
frames 1
expect log contains "playing level 10"
expect shootingHandler.currentLevel == 9
expect shootingHandler.layout.name == ShootingLayout10
# In range: no warning.
pref set ShootingLevel int 1
get log
load ShootingLevel
frames 1
expect log lacks shootingHandler

# A layout claiming more targets than it has: the real four count, so the level still fails
# when the last of them falls short of the score (with six it would wait for two that never come).
set shootingHandler._levelsNew[0].TargetCount 6
get log
load ShootingLevel
frames 1
expect log contains "layout \"ShootingLayout1\" has TargetCount 6 but 4 shootable objects; counting 4"
expect shootingHandler.Targetcount == 4
expect shootingHandler.CountText.text == "0 / 3"
expect shootingHandler.totalObjText.text == 3
call GamePlayScript.GameStartFun
set shootingHandler.TotalScores 1000
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
expect shootingHandler.gameover == false
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
expect shootingHandler.Targetcount == 0
expect shootingHandler.gameover == true
expect GamePlayScript.failedImg.active == true

# Fewer than it has: the failure must not come while targets still stand.
set shootingHandler._levelsNew[0].TargetCount 2
get log
load ShootingLevel
frames 1
expect log contains "has TargetCount 2 but 4 shootable objects; counting 4"
call GamePlayScript.GameStartFun
set shootingHandler.TotalScores 1000
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
expect shootingHandler.Targetcount == 2
expect shootingHandler.gameover == false
expect GamePlayScript.failedImg.active == false
set shootingHandler._levelsNew[0].TargetCount 4

# A hit target whose ScoreScript lost its parent scores and takes the hit object itself away;
# one without BrokenObj scores and removes its parent, showing nothing broken.
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set ScoreScript.parent null
get log
call Pistol.AimAt "-3 1.6 11"
call shootingHandler.Shoot true
expect log contains "Pistol: target \"Face\" has no parent; removing the hit object"
expect shootingHandler.score == 20
frames 1
expect Pistol.lastHitName == Face
call Pistol.AimAt "-3 1.6 11"
call shootingHandler.Shoot true
expect Pistol.lastHitName == ""
expect shootingHandler.score == 20
set ScoreScript.BrokenObj null
call Pistol.AimAt "-1 1.6 11"
call shootingHandler.Shoot true
expect log contains "Pistol: target \"Face\" has no BrokenObj; nothing broken shown"
expect shootingHandler.score == 40
frames 1
call Pistol.AimAt "-1 1.6 11"
call shootingHandler.Shoot true
expect Pistol.lastHitName == ""
expect log lacks ERROR
