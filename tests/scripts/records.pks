# A level's record: the bot's run sets the best time, the points and the gold medal, with its run
# kept as the ghost; a slower run keeps the record and its ghost (and wins a lesser medal of its
# own); a faster one replaces both. The success panel shows the run's time, the best, the medal
# and "New record"; its stars are the medal. The level buttons show the medals and best times.
pref set Privacy int 1
pref set forestModeT_Levels int 3
autoplay forest:3
expect pref forest3BestTime int > 1800
expect pref forest3BestTime int < 2300
expect pref forest3Medal int == 3
expect pref forest3BestPoints int == 50
expect call LevelRecords.newRecord == true
expect call LevelRecords.medalWon == 3
let best pref forest3BestTime int
let run pref forest3BestRun string
expect pref forest3BestRun string != ""
until GamePlayScript.CompleteDialog.active == true 10
expect RecordPanel.newRecord.active == true
expect RecordPanel.newRecordText.text == "New record"
expect RecordPanel.medalText.text == "Gold medal"
expect RecordPanel.stars[2].color == "1 0.79 0.24 1"

# a slower run: 36 s standing at the start, then the goal
set LevelSelectionScript.currentModeName forest
pref set forestLevel int 3
load GamePlay
frames 1
expect LevelRecords.ghostSource == best
expect call GhostRunner.sampleCount > 1000
call GamePlayScript.GameStartFun
advance 36
call GamePlayScript.AddPoint 50
call GamePlayScript.GameCompleteOnReach
expect call LevelRecords.newRecord == false
expect call LevelRecords.medalWon == 1
expect pref forest3BestTime int == ${best}
expect pref forest3BestRun string == ${run}
expect pref forest3Medal int == 3
expect pref forest3BestPoints int == 50
until GamePlayScript.CompleteDialog.active == true 10
expect RecordPanel.newRecord.active == false
expect RecordPanel.medalText.text == "Bronze medal"
expect RecordPanel.timeText.text contains "0:36."
expect RecordPanel.stars[0].color == "1 0.79 0.24 1"
expect RecordPanel.stars[1].color != "1 0.79 0.24 1"

# a faster one: both the time and the run are replaced
load GamePlay
frames 1
call GamePlayScript.GameStartFun
advance 5
call GamePlayScript.AddPoint 50
call GamePlayScript.AddPoint 50
call GamePlayScript.AddPoint 50
call GamePlayScript.GameCompleteOnReach
expect call LevelRecords.newRecord == true
expect pref forest3BestTime int < 510
expect pref forest3BestTime int > 490
expect pref forest3BestRun string != ${run}
expect pref forest3BestPoints int == 150
until GamePlayScript.CompleteDialog.active == true 10
expect RecordPanel.newRecordText.text contains "New record  -0:1"
expect RecordPanel.bestText.text contains "0:05."

# the level buttons
set LevelSelectionScript.SkipModeSelection true
load LevelSelection
frames 2
expect LevelRecordBadges.badges[2].active == true
expect LevelRecordBadges.medals[2].color == "1 0.8 0.16 1"
expect LevelRecordBadges.bestTimes[2].text contains "0:05."
expect LevelRecordBadges.badges[0].active == false
expect LevelRecordBadges.bestTimes[0].text == ""
expect LevelRecordBadges.medalCount.text contains "Medals 1 / 10"
expect LevelRecordBadges.medalCount.text contains "gold 1"
