# The end-of-level sequence over unusual remote orders, the pause rule with only the first
# network loaded, the pause point's check frozen by the pause's time scale, and the level banner.
# priorities 2, 2, 2, 2 with the video network never ready: four tries of the video network,
# nothing shown, the point ends at step 4
net lan
remote clear
remote AdPriority0 2
remote AdPriority1 2
remote AdPriority2 2
remote AdPriority3 2
ad video interstitial empty
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
frames 3
expect AdsIds_GP.AdPriority3 == 2
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
call GamePlayScript.GameCompleteOnReach
until GamePlayScript.CompleteDialog.active == true 5
frames 3
expect Adscaller_GP.adLocation == GameEnd
expect Adscaller_GP.count == 4
expect ad shown == ""
expect pref AdsShow int == 1
expect AdsIds_GP.adsCount == 2

# priorities 3, 0, 9, 1 with nothing loaded: the second network is tried (and asked to preload,
# which fails once), then the first (a fresh load that fails), then code 9 ends the walk at 2
remote clear
remote AdPriority0 3
remote AdPriority1 0
remote AdPriority2 9
remote AdPriority3 1
ad first interstitial empty
ad second interstitial empty
restart
until scene == MainMenu 10
frames 3
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set Lovin_GP.count 0
get log
call GamePlayScript.GameCompleteOnReach
until GamePlayScript.CompleteDialog.active == true 5
frames 3
expect Adscaller_GP.count == 2
expect ad shown == ""
expect Lovin_GP.count == 1
expect log contains "HandleInterstitialFailedToLoad event received with message: "

# the pause point with only the first network loaded: the second is asked to preload, then the
# first network's interstitial shows
remote clear
ad first interstitial ready
restart
until scene == MainMenu 10
frames 3
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
set Lovin_GP.count 0
get ad shown
press GamePlayScript.pausebuttonclicked
frames 3
expect ad shown == first:interstitial
expect Lovin_GP.count == 1
advance 1.5
press GamePlayScript.ResumeGame

# the pause point asks right before the pause stops game time: the check's first pass counts that
# frame, later passes nothing, so an unanswered ping times out only after play resumes
ping timeout
frames 2
press GamePlayScript.pausebuttonclicked
expect timescale == 0
expect CheckInternetPing_GP.busy == true
let first CheckInternetPing_GP.tempTime
expect CheckInternetPing_GP.tempTime != 0
advance 3
expect CheckInternetPing_GP.busy == true
expect CheckInternetPing_GP.tempTime == ${first}
expect ad shown == ""
press GamePlayScript.ResumeGame
advance 0.9
expect CheckInternetPing_GP.busy == true
advance 0.2
expect CheckInternetPing_GP.busy == false
expect CheckInternetPing_GP.tempTime == 0
# the check answered not ok: the first network's step runs directly and shows its ad
frames 2
expect ad shown == first:interstitial
advance 1.5
ping 20 1

# the level's banner: requested when the level starts, its two lines in order; hidden on leaving
get log
load GamePlay
frames 3
expect log contains "INFO: HandleAdLoaded event received. | INFO: HandleAdOpened event received"
