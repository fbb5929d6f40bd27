# Every video offer of every screen, pressed on its own control: a skipped and a failed video
# grant nothing, a finished one grants the offer's reward once. One block per offer, each in the
# same order (skipped, failed, finished); the last two also through the second network.
#
#   offer            screen               kind  grant checked
#   +500             main menu            2     cash +500, menu cash label
#   x2 daily         main menu            13    the day's cash again, double button off
#   +500             character screen     5     cash +500, screen cash label
#   free character   level (story panel)  10    Character1Status 1, panel hidden
#   extra time       level HUD            15    +300 s, offer hidden
#   health           level HUD            14    +100 health (capped), offer hidden
#   x2 cash          level success panel  11    the total paid again, label doubled, button off
#   skip level       level failure panel  12    next level unlocked, no cash, on to the list
clock set 2026-03-01
net lan
remote clear
pref set Privacy int 1
pref set Cash int 0
boot
until scene == MainMenu 10
frames 3
advance 1.5

# main menu +500 (kind 2)
ad video result skipped
press MainMenuScript.ShowRewardedVideo
advance 1.2
ad video result failed
press MainMenuScript.ShowRewardedVideo
advance 1.2
expect pref Cash int == 0
ad video result finished
press MainMenuScript.ShowRewardedVideo
expect ad shown contains video:rewarded
advance 1.2
expect pref Cash int == 500
expect MainMenuScript.cashText.text == 500

# main menu x2 of a claimed cash day (kind 13)
press DailyRewards.Claim
expect pref Cash int == 1500
expect MainMenuScript.doubledailyRewardBtn.interactable == true
ad video result skipped
press MainMenuScript.ShowRewardedVideoDoubleReward
advance 1.2
ad video result failed
press MainMenuScript.ShowRewardedVideoDoubleReward
advance 1.2
expect pref Cash int == 1500
expect MainMenuScript.doubledailyRewardBtn.interactable == true
ad video result finished
press MainMenuScript.ShowRewardedVideoDoubleReward
advance 1.2
expect pref Cash int == 2500
expect MainMenuScript.cashText.text == 2500
expect MainMenuScript.doubledailyRewardBtn.interactable == false

# character screen +500 (kind 5)
load CharacterSelection
frames 3
advance 1.5
ad video result skipped
press CharacterSelection.ShowRewardedVideo
advance 1.2
ad video result failed
press CharacterSelection.ShowRewardedVideo
advance 1.2
expect pref Cash int == 2500
ad video result finished
press CharacterSelection.ShowRewardedVideo
advance 1.2
expect pref Cash int == 3000
expect CharacterSelection.cashText.text == 3000

# level: the free character on the story panel (kind 10)
pref set forestModeT_Levels int 2
pref set forestLevel int 2
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
# the story's OK button starts the level and opens the offer
press GamePlayScript.LevelsChwlian
expect GamePlayScript.GameStart == true
expect GamePlayScript.LadyCharacterPanel.active == true
ad video result skipped
press GamePlayScript.WatchVideoToUnlockCharacter
advance 1.2
ad video result failed
press GamePlayScript.WatchVideoToUnlockCharacter
advance 1.2
expect pref Character1Status int == 0
expect GamePlayScript.LadyCharacterPanel.active == true
ad video result finished
press GamePlayScript.WatchVideoToUnlockCharacter
advance 1.2
expect pref Character1Status int == 1
expect GamePlayScript.LadyCharacterPanel.active == false

# level: extra time when 10 s or less are left (kind 15)
set GamePlayScript.currentTime 9.5
frames 1
expect GamePlayScript.TimeVideoBtn.active == true
ad video result skipped
press GamePlayScript.ShowRewardedAdForAddTime
advance 1.2
ad video result failed
press GamePlayScript.ShowRewardedAdForAddTime
advance 1.2
expect GamePlayScript.TimeVideoBtn.active == true
expect GamePlayScript.TimeText.text contains "0 : 0"
ad video result finished
press GamePlayScript.ShowRewardedAdForAddTime
advance 1.2
# about 7 s were left: 300 more reads five minutes and a few seconds
expect GamePlayScript.TimeText.text contains "5 : 0"
expect GamePlayScript.TimeVideoBtn.active == false
expect GamePlayScript.GameComplete == false

# level: health when it runs low (kind 14)
call ThirdPersonController.TakeDamage 75
expect ThirdPersonController.currentHealth == 25
expect GamePlayScript.HealthVideoBtn.active == true
ad video result skipped
press GamePlayScript.ShowRewardedAdForHealth
advance 1.2
ad video result failed
press GamePlayScript.ShowRewardedAdForHealth
advance 1.2
expect ThirdPersonController.currentHealth == 25
expect GamePlayScript.HealthVideoBtn.active == true
ad video result finished
press GamePlayScript.ShowRewardedAdForHealth
advance 1.2
expect ThirdPersonController.currentHealth == 100
expect GamePlayScript.HealthVideoBtn.active == false

# level: x2 cash on the success panel (kind 11), the finished video from the second network
call GamePlayScript.AddPoint 150
call GamePlayScript.GameCompleteOnReach
expect GamePlayScript.totalCoins == 650
expect pref Cash int == 3650
until GamePlayScript.HomeBtn.active == true 8
expect GamePlayScript.TotalCoinsText.text == 650
ad video result skipped
click GamePlayScript.doubleCoins
advance 1.2
ad video result failed
click GamePlayScript.doubleCoins
advance 1.2
expect pref Cash int == 3650
expect GamePlayScript.doubleCoins.interactable == true
ad video result finished
ad video rewarded empty
click GamePlayScript.doubleCoins
expect Data_GP.AdType == 11
expect ad shown contains second:rewarded
advance 1.2
expect pref Cash int == 4300
expect GamePlayScript.TotalCoinsText.text == 1300
expect GamePlayScript.doubleCoins.interactable == false
ad video rewarded ready

# level: skip on the failure panel (kind 12), a skipped video from the second network as well
pref set forestModeT_Levels int 3
pref set forestLevel int 3
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
set GamePlayScript.currentTime 0.05
until GamePlayScript.FailDialog.active == true 8
advance 1.5
ad video result skipped
press RewardedVideoOffer.ShowRewardedVideo
advance 1.2
ad video result failed
press RewardedVideoOffer.ShowRewardedVideo
advance 1.2
ad video rewarded empty
ad second result skipped
press RewardedVideoOffer.ShowRewardedVideo
expect ad shown contains second:rewarded
advance 1.2
expect scene == GamePlay
expect pref forestModeT_Levels int == 3
expect pref forestLevel int == 3
ad video rewarded ready
ad video result finished
press RewardedVideoOffer.ShowRewardedVideo
expect Data_GP.AdType == 12
advance 1.2
expect pref forestModeT_Levels int == 4
expect pref forestLevel int == 4
expect pref Cash int == 4300
advance 2.1
expect scene == LevelSelection
expect LevelSelectionScript.SkipModeSelection == true
