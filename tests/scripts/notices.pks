# A tap that cannot do what it offers says so for a moment instead of doing nothing: a video
# offer with no video to show, a link the platform cannot open. The notice hides again after
# 2.5 s of real time, also over a level held still by a dialog.
pref set Privacy int 1
pref set Cash int 0
net none
boot
until scene == MainMenu 10
frames 3
call DailyRewards.ClosePanel
frames 1
expect Notice.panel.active == false
get log
press MainMenuScript.ShowRewardedVideo
expect log contains "video offer: no ad network has a video ready"
expect Notice.panel.active == true
expect Notice.label.text == "No video available right now"
expect pref Cash int == 0
advance 2
expect Notice.panel.active == true
advance 0.6
expect Notice.panel.active == false
# a link the platform cannot open
opener fails
press MainMenuScript.LikeClicked
expect opened == ""
expect Notice.panel.active == true
expect Notice.label.text == "This link cannot be opened right now"
advance 2.6
expect Notice.panel.active == false
opener works
get opened
press MainMenuScript.LikeClicked
expect opened contains market://details?id=
expect Notice.panel.active == false

# in a level: the new-runner offer holds the level still; its video button still answers
pref set forestLevel int 2
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect GamePlayScript.LadyCharacterPanel.active == true
expect timescale == 0
press GamePlayScript.WatchVideoToUnlockCharacter
expect Notice.panel.active == true
expect Notice.label.text == "No video available right now"
advance 2.6
expect Notice.panel.active == false
expect GamePlayScript.LadyCharacterPanel.active == true
expect pref Character1Status int == 0
expect log lacks ERROR
