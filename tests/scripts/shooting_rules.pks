# The shooting range's rules on its first layout (four 20-point boards, 7 bullets, score 60),
# with the level's numbers changed where a case needs others.
pref set Privacy int 1
pref set Cash int 0
set LevelSelectionScript.currentModeName Shooting
pref set ShootingLevel int 1
load ShootingLevel
frames 1
expect log lacks shootingHandler
# the shooter holds the aim: its arms out toward the pistol
expect RunnerPose.aiming == true
expect shootingHandler.currentLevel == 0
expect shootingHandler.ObjScoreText.text == 60
expect shootingHandler.ObjBullets.text == 7
expect shootingHandler.totalObjText.text == 3
expect shootingHandler.ObjTime.text == "1 : 00"
expect shootingHandler.ScoreText.text == "0 / 60"
expect shootingHandler.bulletsText.text == 7
expect shootingHandler.CountText.text == "0 / 3"
expect shootingHandler.Targetcount == 4
expect GamePlayScript.currentTime == 60
call GamePlayScript.GameStartFun

# Score 100, 5 bullets, targets worth 30: the fourth hit reaches 120, the banner shows at once
# and the level completes 0.7 s later; points 30 + 60 + 90 + 120 = 300, payout 800.
set shootingHandler.TotalScores 100
set shootingHandler.bullets 5
set ScoreScript.Score 30
set ScoreScript#2.Score 30
set ScoreScript#3.Score 30
set ScoreScript#4.Score 30
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
expect Pistol.lastHitName == Face
expect shootingHandler.score == 30
expect shootingHandler.bullets == 4
expect WorldText.text == 30
call shootingHandler.Shoot false
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
expect shootingHandler.score == 90
expect GamePlayScript.gamePoints == 180
expect shootingHandler.CountText.text == "3 / 3"
expect GamePlayScript.completeImg.active == false
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
expect shootingHandler.score == 120
expect shootingHandler.ScoreText.text == "120 / 100"
expect GamePlayScript.gamePoints == 300
expect GamePlayScript.completeImg.active == true
expect shootingHandler.gameover == false
expect shootingHandler.bulletsText.text == 1
advance 0.65
expect GamePlayScript.GameComplete == false
advance 0.1
expect GamePlayScript.GameComplete == true
expect GamePlayScript.totalCoins == 800
expect pref Cash int == 800
expect GamePlayScript.failedImg.active == false

# The last bullet misses with the score below target: failure right after the shot.
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set shootingHandler.bullets 1
call Pistol.AimAt "0 40 10"
call shootingHandler.Shoot true
expect Pistol.lastHitName == ""
expect shootingHandler.bullets == 0
expect shootingHandler.gameover == true
expect GamePlayScript.failedImg.active == true
# no bullets: the control is ignored entirely, the pose included
call shootingHandler.Shoot false
expect shootingHandler.shootPose == true
expect shootingHandler.bullets == 0

# The last bullet hits and reaches the target score: success and no failure, since the hit is
# scored before the bullet is counted.
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set shootingHandler.bullets 1
set shootingHandler.TotalScores 20
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
expect shootingHandler.bullets == 0
expect shootingHandler.gameover == false
expect GamePlayScript.failedImg.active == false
expect GamePlayScript.completeImg.active == true
advance 0.8
expect GamePlayScript.GameComplete == true
expect GamePlayScript.failedImg.active == false

# The last target is hit with bullets left and the score below target: failure from the
# scoring step, once (the later empty shots do not fail it again).
load ShootingLevel
frames 1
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
expect shootingHandler.bullets == 3
expect shootingHandler.gameover == true
expect GamePlayScript.failedImg.active == true
expect GamePlayScript.completeImg.active == false

# Dirt uses a bullet and shows the dirt effect, scores nothing and is no target; a released
# control only changes the "shoot" pose.
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
call Pistol.AimAt "-1.5 0.02 5.2"
call shootingHandler.Shoot true
expect Pistol.lastHitName == Dirt0
expect shootingHandler.bullets == 6
expect shootingHandler.score == 0
expect shootingHandler.currentCount == 0
expect shootingHandler.Targetcount == 4
expect GamePlayScript.gamePoints == 0
expect ParticleEffect#3.count == 16
expect call ParticleEffect#3.isPlaying == true
expect shootingHandler.shootPose == true
expect call Animator.GetBool shoot == true
call shootingHandler.Shoot false
expect shootingHandler.shootPose == false
expect shootingHandler.bullets == 6
expect shootingHandler.bulletsText.text == 6

# A second scoring hit within 0.7 s of reaching the score: score and points grow, one payout.
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
pref set Cash int 0
set shootingHandler.TotalScores 40
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
advance 0.3
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
expect shootingHandler.score == 60
expect GamePlayScript.gamePoints == 120
advance 1
expect GamePlayScript.GameComplete == true
expect pref Cash int == 620
advance 2
expect pref Cash int == 620
expect log lacks ERROR

# A stored level outside 1-10 plays the nearest level, with a warning.
pref set ShootingLevel int 12
get log
load ShootingLevel
frames 1
expect log contains "outside 1-10"
expect shootingHandler.currentLevel == 9
expect shootingHandler.bullets == 9
