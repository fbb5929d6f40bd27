# The level's story types out one character at a time, 0.03 s each, then reveals the start
# button: a 100-character story takes 3 s. The story and countdown come from the mode's briefs.
pref set Privacy int 1
pref set desertLevel int 7
set LevelSelectionScript.currentModeName desert
load GamePlay
frames 1
let story LevelBriefs#2.stories[6]
let time LevelBriefs#2.LevelTime[6]
expect GamePlayScript.story == ${story}
expect GamePlayScript.currentTime == ${time}
expect GamePlayScript.objectiveText.text == T
expect GamePlayScript.OkBtn.active == false
advance 1.5
expect GamePlayScript.objectiveText.text != ${story}
advance 1.45
expect GamePlayScript.OkBtn.active == false
advance 0.1
expect GamePlayScript.OkBtn.active == true
expect GamePlayScript.objectiveText.text == ${story}
expect GamePlayScript.GameStart == false
# the start button closes the story and starts the clock
press GamePlayScript.GameStartFun
expect GamePlayScript.GameStart == true
expect GamePlayScript.objectiveText.active == false
# a story with characters of several bytes types whole and completely
pref set warehouseLevel int 5
set LevelSelectionScript.currentModeName warehouse
load GamePlay
frames 1
let cold LevelBriefs#3.stories[4]
expect GamePlayScript.story contains "°C"
until GamePlayScript.OkBtn.active == true 5
expect GamePlayScript.objectiveText.text == ${cold}
# the stand-alone typist's story for the shooting range
set LevelSelectionScript.currentModeName Shooting
pref set ShootingLevel int 1
load ShootingLevel
frames 1
let range LevelBriefs.stories[0]
expect GamePlayScript.story == ${range}
expect GamePlayScript.currentTime == 60
expect log lacks ERROR
