# The store screen of the main menu: opened by its button, its watch-video rows show their
# counters, targets and cash; a finished video counts on its row and pays the row's cash when
# the count reaches the target (then starts again), a skipped one counts nothing; its close
# button leads back to the menu with the balance shown there too.
net lan
remote clear
pref set Privacy int 1
pref set Cash int 100
pref set GetWatchVideo1 int 2
pref set GetWatchVideo2 int 9
boot
until scene == MainMenu 10
frames 3
expect MainMenuScript.storePanel.active == false
press MainMenuScript.ShowStore
expect StoreScript.instance.active == true
expect StoreScript.CoinsText.text == 100
expect StoreScript.nextvideoNo == 1
expect StoreScript.numberOfvideo.length == 3
expect StoreScript.watchvideoCount[0].text == "0 / 1"
expect StoreScript.watchvideoCount[1].text == "2 / 3"
expect StoreScript.watchvideoCount[2].text == "9 / 5"
expect StoreScript.rewardText[0].text == 250
expect StoreScript.rewardText[1].text == 1000
expect StoreScript.rewardText[2].text == 2000
# the menu under the store is still there, behind the store's scrim
expect MainMenuScript.cashText.text == 100

# row 1, target 3 at 2: one more finished video pays 1000 and the row starts again at 0 / 3
get log
press StoreScript.ShowRewardedAd 1
expect Data_GP.AdType == 6
expect StoreScript.CurrentVideoNo == 1
expect ad screen == "video:rewarded 1"
advance 1.2
expect log contains "Watch Status Called"
expect pref GetWatchVideo1 int == 0
expect StoreScript.watchvideoCount[1].text == "0 / 3"
expect pref Cash int == 1100
expect StoreScript.CoinsText.text == 1100
expect StoreScript.mainCoinsText.text == 1100
# row 0, target 1: every finished video pays
press StoreScript.ShowRewardedAd 0
advance 1.2
expect pref Cash int == 1350
expect StoreScript.watchvideoCount[0].text == "0 / 1"
# a skipped video counts nothing
ad duration 5
get log
press StoreScript.ShowRewardedAd 1
advance 2
ad skip
advance 5
expect log lacks "Watch Status Called"
expect StoreScript.watchvideoCount[1].text == "0 / 3"
expect pref GetWatchVideo1 int == 0
# a counter already past its target keeps counting and never pays
ad duration 1
press StoreScript.ShowRewardedAd 2
advance 1.2
expect StoreScript.watchvideoCount[2].text == "10 / 5"
expect pref Cash int == 1350

# back to the menu: its cash label shows the new balance
press Object.SetActive false
expect MainMenuScript.storePanel.active == false
expect MainMenuScript.cashText.text == 1350
# the store's counters survive a relaunch
restart
until scene == MainMenu 10
frames 3
press MainMenuScript.ShowStore
expect StoreScript.watchvideoCount[2].text == "10 / 5"
expect StoreScript.CoinsText.text == 1350
