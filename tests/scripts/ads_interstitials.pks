# Interstitials at the ad points: the first main-menu point of a run skipped, the ping's answer,
# a point dropped while a check runs, the end-of-level sequence over the remote priorities and
# the pause rule.
net lan
remote clear
boot
until scene == MainMenu 10
frames 3
# the first main-menu point of a run (ping ok): nothing shown, adsCount becomes 1
expect AdsIds_GP.adsCount == 1
expect ad shown == ""
# the next main-menu point shows the first network's loaded interstitial
load MainMenu
frames 3
expect ad shown == first:interstitial
expect log contains "HandleInterstitialOpened event received"
# it closes after its length and a new one is requested
advance 1.2
expect log contains "HandleInterstitialClosed event received"
# a selection point right after the menu's, while the menu's check still runs: nothing
ping 20 5
load MainMenu
frames 1
load CharacterSelection
frames 8
expect AdsIds_GP.adsCount == 1
expect ad shown == first:interstitial
# a selection point on its own raises adsCount and shows the first network's interstitial
advance 1.5
ping 20 1
load LevelSelection
frames 3
expect AdsIds_GP.adsCount == 2
expect ad shown == first:interstitial
advance 1.5

# two ad points asking in one frame: the first is answered, the second dropped
call Adscaller_GP.WaitToAdLoad
call Adscaller_GP.WaitToAdLoad
frames 3
expect AdsIds_GP.adsCount == 3
advance 1.5
expect ad shown == first:interstitial

# the first main-menu point of a run with the ping too slow: the first network shows at once
ping 120 1
restart
until scene == MainMenu 10
frames 3
expect AdsIds_GP.adsCount == 0
expect ad shown == first:interstitial
advance 1.5
ping timeout
load MainMenu
advance 1.2
expect CheckInternetPing_GP.busy == false
expect ad shown == first:interstitial
advance 1.5
ping 20 1
