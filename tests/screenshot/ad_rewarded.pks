# A rewarded test video a third of the way through: 5 s long, its countdown at 4.
net lan
remote clear
pref set Privacy int 1
ad duration 5
boot
until scene == MainMenu 10
frames 1
call DailyRewards.ClosePanel
frames 3
press MainMenuScript.ShowRewardedVideo
advance 1.6
expect ad screen == "video:rewarded 4"
