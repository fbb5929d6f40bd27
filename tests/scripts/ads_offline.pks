# Offline, as the game ships: no ad point asks, no banner, no native ad, no video plays and no
# offer pays; every screen, panel and offer still works and nothing is logged as an error.
pref set Privacy int 1
pref set forestLevel int 1
pref set Cash int 100
boot
until scene == MainMenu 10
frames 3
get log
press MainMenuScript.ShowRewardedVideo
press MainMenuScript.ShowStore
press StoreScript.ShowRewardedAd 1
advance 2
expect StoreScript.watchvideoCount[1].text == "0 / 3"
load MainMenu
frames 3
load LevelSelection
frames 3
load CharacterSelection
frames 3
press CharacterSelection.ShowRewardedVideo
advance 2
expect pref Cash int == 100
expect CheckInternetPing_GP.busy == false

set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
expect ad banner == none
press GamePlayScript.GameStartFun
press GamePlayScript.pausebuttonclicked
frames 3
expect CheckInternetPing_GP.busy == false
expect Native_AdsController.nativePanel.active == false
press GamePlayScript.ResumeGame
call GamePlayScript.GameCompleteOnReach
until GamePlayScript.HomeBtn.active == true 10
let paid pref Cash int
click GamePlayScript.doubleCoins
advance 2
expect pref Cash int == ${paid}
expect GamePlayScript.doubleCoins.interactable == true
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set GamePlayScript.currentTime 0.05
until GamePlayScript.FailDialog.active == true 8
press RewardedVideoOffer.ShowRewardedVideo
advance 2
expect scene == GamePlay
expect pref forestLevel int == 1

expect ad shown == ""
expect ad screen == none
expect AdsIds_GP.adsCount == 0
expect pref AdsShow int == 0
expect log lacks "ERROR:"
expect log lacks "Reward Received"
