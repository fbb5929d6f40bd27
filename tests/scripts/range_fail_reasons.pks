# The range's failure banner and panel say why the round ended: the last bullet used short of the
# target score, every target down short of it, targets flown off leaving it out of reach, the
# clock. "So close!" follows, with the points missing, only when the score came within a quarter
# of the target score. The first layout: four 20-point boards, 7 bullets, score 60.
pref set Privacy int 1
set LevelSelectionScript.currentModeName Shooting
pref set ShootingLevel int 1

# out of bullets with nothing scored: the reason alone
load ShootingLevel
frames 1
let outOfBullets FailureReason.bullets
let noTargets FailureReason.targets
let late FailureReason.timeUp
call GamePlayScript.GameStartFun
set shootingHandler.bullets 1
call Pistol.AimAt "0 40 10"
call shootingHandler.Shoot true
expect GamePlayScript.failCause == bullets
expect GamePlayScript.failedImg.active == true
expect FailureReason.shown == ${outOfBullets}
expect FailureReason.labels[0].text == ${outOfBullets}
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text == ${outOfBullets}

# out of bullets 10 points short of 50: "So close!" and how far
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set shootingHandler.TotalScores 50
set shootingHandler.bullets 3
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
call Pistol.AimAt "0 40 10"
call shootingHandler.Shoot true
expect shootingHandler.score == 40
expect GamePlayScript.failCause == bullets
expect FailureReason.shown contains ${outOfBullets}
expect FailureReason.shown contains "So close! Only 10 points short."
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text contains "Only 10 points short"

# 40 of 60 is a third short: no "So close!"
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set shootingHandler.bullets 3
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
call Pistol.AimAt "0 40 10"
call shootingHandler.Shoot true
expect GamePlayScript.failCause == bullets
expect FailureReason.shown == ${outOfBullets}

# every target down, far short of the score, bullets left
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
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
expect shootingHandler.Targetcount == 0
expect GamePlayScript.failCause == targets
expect FailureReason.shown == ${noTargets}
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text == ${noTargets}

# the clock, nothing scored
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set GamePlayScript.currentTime 0.01
frames 3
expect GamePlayScript.failCause == timeUp
expect FailureReason.shown == ${late}
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text == ${late}

# the clock with 50 of 60 scored: close
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
set ScoreScript.Score 50
let t ScoreScript.parent.position
call Pistol.AimAt ${t}
call shootingHandler.Shoot true
frames 1
set GamePlayScript.currentTime 0.01
frames 3
expect GamePlayScript.failCause == timeUp
expect FailureReason.shown contains ${late}
expect FailureReason.shown contains "Only 10 points short."
expect log lacks ERROR

# Range 10's three drones fly off and are gone 4 s after START: once the targets still standing
# cannot make the score, the round ends then and says so, not when the clock runs out
pref set ShootingLevel int 10
load ShootingLevel
frames 1
let escaped FailureReason.escaped
until GamePlayScript.OkBtn.active == true 20
press GamePlayScript.GameStartFun
expect call shootingHandler.StandingPoints == 250
advance 3
expect GamePlayScript.failedImg.active == false
advance 2
expect call shootingHandler.StandingPoints == 160
expect shootingHandler.Targetcount == 9
expect GamePlayScript.failCause == escaped
expect GamePlayScript.failedImg.active == true
expect FailureReason.shown == ${escaped}
until GamePlayScript.FailDialog.active == true 4
expect FailureReason.labels[1].text == ${escaped}

# the same flight with a score the standing targets can still make: the round plays on
load ShootingLevel
frames 1
until GamePlayScript.OkBtn.active == true 20
press GamePlayScript.GameStartFun
set shootingHandler.TotalScores 160
advance 5
expect call shootingHandler.StandingPoints == 160
expect shootingHandler.gameover == false
expect GamePlayScript.failedImg.active == false
expect GamePlayScript.failCause == none
expect log lacks ERROR
