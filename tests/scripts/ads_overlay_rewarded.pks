# Rewarded videos on the screen: the countdown runs the video's length; watching to the end pays
# once, the skip button pays nothing, on each of the three networks.
net lan
remote clear
pref set Privacy int 1
pref set Cash int 1000
ad duration 5
boot
until scene == MainMenu 10
frames 3
# the video network's video watched to the end: the countdown, then the reward once
press MainMenuScript.ShowRewardedVideo
expect ad shown == video:rewarded
expect ad screen == "video:rewarded 5"
advance 2
expect ad screen == "video:rewarded 3"
expect pref Cash int == 1000
get log
advance 3.1
expect ad screen == none
expect log contains "The ad was successfully shown."
expect pref Cash int == 1500
# skipped halfway: the skipped result and nothing more, then or later
get log
press MainMenuScript.ShowRewardedVideo
expect ad shown == video:rewarded
advance 2.5
ad skip
expect ad screen == none
expect log contains "The ad was skipped before reaching the end."
expect log lacks "Reward Received"
advance 5
expect log lacks "The ad was successfully shown."
expect pref Cash int == 1500

# the second network's video (the video network has none): muted while it plays; watched to
# the end it sends the reward text once, then the stopped event restores full volume
ad video rewarded empty
get log
press MainMenuScript.ShowRewardedVideo
expect ad shown == second:rewarded
expect ad screen == "second:rewarded 5"
expect volume == 0
advance 5.1
expect ad screen == none
expect volume == 1
expect pref Cash int == 2000
expect pref a string == "rewarded ad is called"
# the reward reloaded a video; this one is skipped: no reward text, the volume back all the same
pref delete a
press MainMenuScript.ShowRewardedVideo
expect ad shown == second:rewarded
advance 1
ad skip
expect volume == 1
expect pref a string == ""
advance 5
expect pref Cash int == 2000

# the first network's rewarded ad (no screen asks it; the requester's third operation does):
# watched, it earns the reward before it closes; skipped, it only closes
set Data_GP.AdType 2
get log
call RewardedAdsController.ShowRewarded
expect ad shown == first:rewarded
advance 5.1
expect pref Cash int == 2500
expect log contains "Reward Received"
frames 2
call RewardedAdsController.ShowRewarded
expect ad shown == first:rewarded
advance 2
get log
ad skip
advance 5
expect log lacks "Reward Received"
expect pref Cash int == 2500
