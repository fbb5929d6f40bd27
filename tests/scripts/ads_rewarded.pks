# Rewarded videos end to end: the video network's finished, skipped and failed videos, the
# second network's reward event texts and volumes, the reward kinds, and the store's rows.
net lan
remote clear
pref set Privacy int 1
pref set Cash int 1000
boot
until scene == MainMenu 10
frames 3
# the main menu's +500: a finished video on the video network pays once
get log
press MainMenuScript.ShowRewardedVideo
expect Data_GP.AdType == 2
expect ad shown == video:rewarded
advance 1.2
expect log contains "The ad was successfully shown."
expect log contains "Reward Received"
expect pref Cash int == 1500
# a skipped and a failed video log their line and grant nothing
ad video result skipped
get log
press MainMenuScript.ShowRewardedVideo
advance 1.2
expect log contains "The ad was skipped before reaching the end."
expect log lacks "Reward Received"
expect ad shown == video:rewarded
ad video result failed
get log
press MainMenuScript.ShowRewardedVideo
advance 1.2
expect log contains "ERROR: The ad failed to be shown."
expect log lacks "Reward Received"
expect ad shown == video:rewarded
expect pref Cash int == 1500
# the video network empty: the second network's video, its reward text and its volumes
ad video result finished
ad video rewarded empty
press MainMenuScript.ShowRewardedVideo
expect ad shown == second:rewarded
expect volume == 0
# (the world runs dry while it plays: the reload after the reward fails)
ad second rewarded empty
advance 1.2
expect volume == 1
expect pref Cash int == 2000
expect pref a string == "rewarded ad is called"
# neither network ready: nothing shown, the kind stays set to the offer's
get log
press MainMenuScript.ShowRewardedVideo
frames 2
expect ad shown == ""
expect Data_GP.AdType == 2
expect log contains "no ad network has a video ready"
# event texts: the full reward grants once each time (reported twice grants twice); the bare
# word and malformed amounts grant nothing
set Data_GP.AdType 9
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref Cash int == 3500
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref Cash int == 5000
ad second event REWARDAPPROVEDINFO
ad second event "REWARDAPPROVEDINFO|x|coins"
ad second event "REWARDAPPROVEDINFO|1"
ad second event "REWARDAPPROVEDINFO||"
expect pref Cash int == 5000
# VIDEOBEGAN mutes; VIDEOSTOPPED sets full volume even when the player's setting is lower
pref set sound float 0.3
restart
until scene == MainMenu 10
expect volume == 0.3
ad second event VIDEOBEGAN
expect volume == 0
ad second event VIDEOSTOPPED
expect volume == 1
# kind 3 logs the reward and grants nothing; kinds 7 and 8 add 500
set Data_GP.AdType 3
get log
call Data_GP.RewardedAdWatched
expect log contains "Reward Received"
expect pref Cash int == 5000
set Data_GP.AdType 7
call Data_GP.RewardedAdWatched
expect pref Cash int == 5500
# the first network's rewarded ad reports its reward through the dispatcher
set Data_GP.AdType 8
ad first reward
expect pref Cash int == 6000
# offline, the second network's events are lost, a reward included
net none
set Data_GP.AdType 9
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref Cash int == 6000
