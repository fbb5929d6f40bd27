# The connectivity check: round trips 0, 119 and 120, a ping completing inside the request, a
# timed-out ping, and the second network's bounded reloads after failed loads.
net lan
remote clear
boot
until scene == MainMenu 10
frames 3
expect AdsIds_GP.adsCount == 1
# round trips 0 and 119 are ok (the menu rule runs and shows); 120 is not (the ping-failure path
# shows the first network's ad all the same, but adsCount stays put on the selection screen)
ping 0 1
load MainMenu
frames 3
expect ad shown == first:interstitial
advance 1.5
ping 119 1
load MainMenu
frames 3
expect ad shown == first:interstitial
advance 1.5
ping 120 1
load LevelSelection
frames 3
expect AdsIds_GP.adsCount == 1
expect ad shown == first:interstitial
advance 1.5
# a ping that completes in the first pass answers inside the request: no check is left running
ping 20 0
load LevelSelection
expect CheckInternetPing_GP.busy == false
expect AdsIds_GP.adsCount == 2
advance 1.5
# a ping that never answers: the check ends after one second of game time
ping timeout
load LevelSelection
frames 30
expect CheckInternetPing_GP.busy == true
advance 1
expect CheckInternetPing_GP.busy == false
expect AdsIds_GP.adsCount == 2
advance 1.5
# 100 failed loads outside the menu reload; the 101st does not; the menu scene resets the count
load LevelSelection
frames 1
set Lovin_GP.count 99
ad second event LOADFAILED
expect Lovin_GP.count == 100
ad second event LOADFAILED
expect Lovin_GP.count == 100
load MainMenu
frames 1
ad second event LOADEDINTER
expect Lovin_GP.count == 0
