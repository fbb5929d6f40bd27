# A player's run with the simulated networks online: an interstitial at each of the four kinds of
# point by its rule, each covering the screen until the player closes it, the banner along the
# bottom while the level plays and a native ad beside the pause card.
net lan
remote clear
pref set Privacy int 1
pref set forestLevel int 1
ad duration 30
boot
until scene == MainMenu 10
frames 3
# the run's first main-menu point shows nothing; the next visit shows the first network's
expect ad screen == none
expect AdsIds_GP.adsCount == 1
load MainMenu
frames 3
expect ad screen == first:interstitial
ad close
expect ad screen == none
# both selection screens: the first network's, each visit counted
load LevelSelection
frames 3
expect ad screen == first:interstitial
ad close
load CharacterSelection
frames 3
expect ad screen == first:interstitial
ad close
expect AdsIds_GP.adsCount == 3

# the level: the banner strip, no cover
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
expect ad banner == "bottom 1280x90"
expect ad screen == none
press GamePlayScript.GameStartFun
# the pause point: the video network's interstitial comes first; beside the pause card, the
# first network's native ad fills its panel
press GamePlayScript.pausebuttonclicked
frames 3
expect ad screen == video:interstitial
expect AdsIds_GP.adsCount == 3
ad close
expect Native_AdsController.nativePanel.active == true
expect Native_AdsController.headline.text contains "Test ad"
press GamePlayScript.ResumeGame
# the success panel: the end-of-level walk's first slot, the first network; the banner stays
# under the cover
call GamePlayScript.GameCompleteOnReach
until GamePlayScript.CompleteDialog.active == true 5
frames 3
expect ad screen == first:interstitial
expect ad banner == "bottom 1280x90"
expect Adscaller_GP.count == 0
expect pref AdsShow int == 1
expect AdsIds_GP.adsCount == 4
# the first network runs dry while this one is up: the load its close asks for fails
ad first interstitial empty
ad close
frames 2

# the failure panel: both first-network slots fail (each starting a fresh load), the third slot's
# video network shows, and the walk starts again at 0
pref set AdsShow int 0
get log
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set GamePlayScript.currentTime 0.05
until GamePlayScript.FailDialog.active == true 8
frames 3
expect ad screen == video:interstitial
expect Adscaller_GP.count == 0
expect pref AdsShow int == 1
expect AdsIds_GP.adsCount == 5
expect log contains "HandleInterstitialFailedToLoad event received with message: "
ad close
expect ad screen == none
# leaving the level takes the banner away
load MainMenu
frames 3
expect ad banner == none
