# The banner strip in a level: requested when the level opens with the banner switch on, drawn
# at the anchor and size the start scene asks for (an adaptive strip as wide as the screen),
# hidden when the level is left, and never shown with the switch off.
net lan
remote clear
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
expect AdsIds_GP.bannerView == true
expect ad banner == none
set LevelSelectionScript.currentModeName forest
get log
load GamePlay
frames 2
expect log contains "INFO: HandleAdLoaded event received. | INFO: HandleAdOpened event received"
expect ad banner == "bottom 1280x90"
# a strip, not a cover: the level's buttons still take the player's taps
expect ad screen == none
press GamePlayScript.pausebuttonclicked
expect GamePlayScript.PauseDialouge.active == true
load MainMenu
frames 1
expect ad banner == none
# the remote switch off: levels open without a banner
remote BannerView false
restart
until scene == MainMenu 10
expect AdsIds_GP.bannerView == false
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 5
expect ad banner == none
# the adaptive width: the safe area's pixels over the device's scale, cut to whole units
# (2159.8 px at scale 2 is 1079.9 units, asked as 1079); without a safe area, the screen's
remote clear
ad device 2159.8 2
get log
restart
until scene == MainMenu 10
expect log contains "INFO: requesting width: 1079"
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
expect ad banner == "bottom 1079x90"
ad device 0 2
get log
restart
until scene == MainMenu 10
expect log contains "INFO: requesting width: 640"
expect log lacks "requesting width: 1079"
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
expect ad banner == "bottom 640x90"
