# The shooting range keeps its best score and its best time per layout, in the payout's
# transaction, and keeps no run; its success panel has no medals and its three stars stay lit.
pref set Privacy int 1
set LevelSelectionScript.currentModeName Shooting
pref set ShootingLevel int 2
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
advance 3
call GamePlayScript.AddPoint 120
call GamePlayScript.GameCompleteOnReach
expect pref Shooting2BestPoints int == 120
expect pref Shooting2BestTime int > 290
expect pref Shooting2BestTime int < 310
expect pref Shooting2BestRun string == ""
expect pref Shooting2Medal int == 0
expect pref Cash int == 620
until GamePlayScript.CompleteDialog.active == true 10
expect RecordPanel.newRecord.active == true
expect RecordPanel.medalText.text == ""
expect RecordPanel.stars[2].color == "1 0.79 0.24 1"
# a faster run with a lower score: the time is the record, the score stays the best one
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
advance 2
call GamePlayScript.AddPoint 80
call GamePlayScript.GameCompleteOnReach
expect pref Shooting2BestPoints int == 120
expect pref Shooting2BestTime int < 210
# a slower one with a higher score: the score is the best, the time stays
load ShootingLevel
frames 1
call GamePlayScript.GameStartFun
advance 4
call GamePlayScript.AddPoint 200
call GamePlayScript.GameCompleteOnReach
expect pref Shooting2BestPoints int == 200
expect pref Shooting2BestTime int < 210
# another layout keeps its own
expect pref Shooting1BestPoints int == 0
