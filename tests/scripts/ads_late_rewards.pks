# Rewards that the second network reports after the player has left the screen that asked: each
# is granted under the kind stored last, whatever screen is open; the screen that is gone gets its
# store and cash steps, and its display steps are skipped; a kind no screen asked for this run
# pays nothing.
net lan
remote clear
pref set Privacy int 1
pref set Cash int 0
pref set forestLevel int 1
ad video rewarded empty
ad second rewarded empty
# no interstitial in the way of the taps
ad first interstitial empty
boot
until scene == MainMenu 10
frames 3
# the +1500 kind, which only a diagnostic control asks for: nothing
load CharacterSelection
frames 3
set Data_GP.AdType 9
get log
ad second event "REWARDAPPROVEDINFO|1|coins"
expect log contains "Reward Received"
expect pref Cash int == 0

# the menu's +500 asked (no video ready), the player on the character screen when it pays: the
# menu's cash, not the character screen's, and no label of the menu to write
load MainMenu
frames 3
press MainMenuScript.ShowRewardedVideo
expect Data_GP.AdType == 2
load CharacterSelection
frames 3
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref Cash int == 500
# the character screen's +500, paid on the menu: the cash, but the menu's label stays as it was
press CharacterSelection.ShowRewardedVideo
expect Data_GP.AdType == 5
load MainMenu
frames 3
let shown MainMenuScript.cashText.text
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref Cash int == 1000
expect MainMenuScript.cashText.text == ${shown}

# the store's row 1, paid after the menu is gone: the row's counter goes on
press MainMenuScript.ShowStore
press StoreScript.ShowRewardedAd 1
load LevelSelection
frames 3
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref GetWatchVideo1 int == 1

# the level's free character, paid on the level selection: the character is unlocked
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
call GamePlayScript.WatchVideoToUnlockCharacter
expect Data_GP.AdType == 10
load LevelSelection
frames 3
ad second event "REWARDAPPROVEDINFO|1|coins"
expect pref Character1Status int == 1
expect pref Cash int == 1000
expect log lacks "ERROR:"
