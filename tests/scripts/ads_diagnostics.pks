# The ad diagnostic scene, opened only by name: its two ad-point panels, every network call of
# its button panel, the reward kinds without a screen of their own, and the store's video rows.
net lan
remote clear
pref set Privacy int 1
pref set Cash int 0
boot
until scene == MainMenu 10
frames 3
expect AdsIds_GP.adsCount == 1
expect ad shown == ""
load AdsTest
frames 3
expect scene == AdsTest
# the main-menu panel is shown on opening and its ad point runs the main-menu rule
expect AdsTest_GP.MainMenuPannel.active == true
expect AdsTest_GP.selectionPannel.active == false
expect ad shown == first:interstitial
advance 1.5
# each panel's point runs again each time its panel is shown
press AdsTest_GP.BtnSelection
frames 3
expect AdsTest_GP.MainMenuPannel.active == false
expect AdsTest_GP.selectionPannel.active == true
expect AdsIds_GP.adsCount == 2
expect ad shown == first:interstitial
advance 1.5
press AdsTest_GP.BtnMainMenu
frames 3
expect AdsTest_GP.selectionPannel.active == false
expect AdsIds_GP.adsCount == 2
expect ad shown == first:interstitial
advance 1.5

# the button panel: one network call per button
press Test_AdsCaller.AdmobInterstial
expect ad shown == first:interstitial
advance 1.5
press Test_AdsCaller.ShowApplovineInterstitail
expect ad shown == second:interstitial
advance 1.5
press Test_AdsCaller.ShowVideo
expect ad shown == video:interstitial
advance 1.5
get log
press Test_AdsCaller.BannerRequest
frames 3
expect log contains "INFO: HandleAdLoaded event received. | INFO: HandleAdOpened event received"
# the video network's rewarded call answers with the requester's three lines and grants nothing
set Data_GP.AdType 7
get log
press Test_AdsCaller.ShowVideoRewardedAd
expect ad shown == video:rewarded
advance 1.5
expect log contains "The ad was successfully shown."
expect log lacks "Reward Received"
ad video result skipped
press Test_AdsCaller.ShowVideoRewardedAd
advance 1.5
expect log contains "The ad was skipped before reaching the end."
ad video result failed
press Test_AdsCaller.ShowVideoRewardedAd
advance 1.5
expect log contains "ERROR: The ad failed to be shown."
expect log lacks "Reward Received"
expect pref Cash int == 0
ad video result finished
get ad shown
# the networks that report rewards themselves go to the dispatcher (kind 7 here: 500)
press Test_AdsCaller.ShowApplovinRewarded
expect ad shown == second:rewarded
advance 1.5
expect pref Cash int == 500
press Test_AdsCaller.AdmobRewardedVideo
expect ad shown == first:rewarded
advance 1.5
expect pref Cash int == 1000
# the native panel fills from a loaded native ad and shows itself
press Test_AdsCaller.NativeAdsCall
until Native_AdsController.adStatus == Loaded 2
frames 2
expect Native_AdsController.nativePanel.active == true
expect Native_AdsController.headline.text != ""
expect Native_AdsController.text_btn.text != ""

# the reward kinds that only generic controls ask for: a tap on the +1500 control adds 1500
# (kind 9), the other two 500 each (kinds 7 and 8)
get log
press RewardedVideoOffer.ShowRewardedVideo
expect Data_GP.AdType == 9
expect ad shown == video:rewarded
advance 1.5
expect log contains "Reward Received"
expect pref Cash int == 2500
call RewardedVideoOffer#2.ShowRewardedVideo
expect Data_GP.AdType == 7
advance 1.5
expect pref Cash int == 3000
call RewardedVideoOffer#3.ShowRewardedVideo
expect Data_GP.AdType == 8
advance 1.5
expect pref Cash int == 3500
# a skipped video on the same control grants nothing
ad video result skipped
press RewardedVideoOffer.ShowRewardedVideo
advance 1.5
expect pref Cash int == 3500
ad video result finished

# the store's rows: target 3 with the counter at 2 pays the row's cash and reads 0 / 3; a
# counter above its target never pays
pref set GetWatchVideo0 int 2
pref set GetWatchVideo1 int 7
load AdsTest
frames 3
advance 1.5
expect StoreScript.watchvideoCount[0].text == "2 / 3"
expect StoreScript.rewardText[0].text == 1000
expect StoreScript.watchvideoCount[1].text == "7 / 5"
expect StoreScript.CoinsText.text == 3500
get log
press StoreScript.ShowRewardedAd 0
expect Data_GP.AdType == 6
expect StoreScript.CurrentVideoNo == 0
advance 1.5
expect log contains "Watch Status Called"
expect pref GetWatchVideo0 int == 0
expect StoreScript.watchvideoCount[0].text == "0 / 3"
expect pref Cash int == 4500
expect StoreScript.CoinsText.text == 4500
expect StoreScript.mainCoinsText.text == 4500
press StoreScript.ShowRewardedAd 1
advance 1.5
expect pref GetWatchVideo1 int == 8
expect StoreScript.watchvideoCount[1].text == "8 / 5"
expect pref Cash int == 4500
# a skipped store video counts nothing
ad video result skipped
press StoreScript.ShowRewardedAd 0
advance 1.5
expect pref GetWatchVideo0 int == 0
ad video result finished

# the level button of the screen
press AdsTest_GP.BtnGamePlay
frames 2
expect scene == GamePlay
