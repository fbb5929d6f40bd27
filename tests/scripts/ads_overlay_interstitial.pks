# Test interstitials on the screen: each covers the game until the player closes it with its
# button (long before its time is up), and the game hears the close as its network tells it.
net lan
remote clear
pref set Privacy int 1
ad duration 30
boot
until scene == MainMenu 10
frames 3
expect ad screen == none
# the second main-menu point of the run shows the first network's interstitial
load MainMenu
frames 3
expect ad shown == first:interstitial
expect ad screen == first:interstitial
expect log contains "HandleInterstitialOpened event received"
# it stays up while the menu runs under it, and has no skip button
advance 10
expect ad screen == first:interstitial
expect log lacks "HandleInterstitialClosed"
# the close button: the closed event (which asks for the next interstitial, then logs), and
# the next one loads on the following frame
get log
ad close
expect ad screen == none
expect log == "INFO: HandleInterstitialClosed event received"
frames 1
expect log contains "HandleInterstitialLoaded event received."
# its time running out later closes nothing more
get log
advance 25
expect log lacks "HandleInterstitialClosed"
expect ad shown == ""

# the pause point: the video network's interstitial first, closed by its button
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
press GamePlayScript.pausebuttonclicked
until ad screen == video:interstitial 5
expect ad shown == video:interstitial
ad close
expect ad screen == none
press GamePlayScript.ResumeGame
# the video network empty: the second network's preloaded interstitial, muted while it shows;
# its close button sends the hidden event, which sets the volume back to full
ad video interstitial empty
pref set sound float 0.5
press GamePlayScript.pausebuttonclicked
until ad screen == second:interstitial 5
expect ad shown == second:interstitial
expect volume == 0
expect AppController_GP.adShowing == false
advance 5
expect ad screen == second:interstitial
ad close
expect ad screen == none
expect volume == 1
expect AppController_GP.adShowing == true
