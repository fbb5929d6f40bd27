# The seven days of the daily reward as a player claims them, one calendar day after another.
clock set 2026-03-01
boot
until scene == MainMenu 4
frames 1
press MainMenuScript.AcceptPrivacy
# a claim is waiting: the panel opens by itself with day 1 highlighted
expect DailyRewards.panel.active == true
expect call DailyRewards.ClaimableDay == 1
expect DailyRewards.statusText.text == "Day 1 reward is ready!"
# a double reward paid before any cash day was claimed in this scene adds 0
call MainMenuScript.DoubleRewardSuccess
expect pref Cash int == 0
restart
until scene == MainMenu 4
frames 1
# day 1: 1000, and the double button stays offered
press DailyRewards.Claim
expect pref Cash int == 1000
expect MainMenuScript.cashText.text == 1000
expect MainMenuScript.doubleCash == 1000
expect MainMenuScript.doubledailyRewardBtn.interactable == true
expect pref LastReward int == 1
expect pref LastRewardTime string == 2026-03-01
# one claim a day
expect DailyRewards.claimButton.interactable == false
expect call DailyRewards.Claim == false
expect pref Cash int == 1000
# the rewarded double pays the day's cash once more and disables the button
call MainMenuScript.DoubleRewardSuccess
expect pref Cash int == 2000
expect MainMenuScript.doubledailyRewardBtn.interactable == false
# day 2: a character, not doubled
clock set 2026-03-02
restart
until scene == MainMenu 4
frames 1
expect MainMenuScript.doubledailyRewardBtn.interactable == true
press DailyRewards.Claim
expect pref Character4Status int == 1
expect MainMenuScript.doubledailyRewardBtn.interactable == false
expect pref Cash int == 2000
# days 3 to 7, the panel reopened each day
clock set 2026-03-03
call DailyRewards.OpenPanel
press DailyRewards.Claim
expect pref Cash int == 7000
clock set 2026-03-04
call DailyRewards.OpenPanel
press DailyRewards.Claim
expect pref Cash int == 15000
clock set 2026-03-05
call DailyRewards.OpenPanel
press DailyRewards.Claim
expect pref Character3Status int == 1
expect pref Character5Status int == 1
clock set 2026-03-06
call DailyRewards.OpenPanel
press DailyRewards.Claim
expect pref Cash int == 25000
clock set 2026-03-07T23:59:00
call DailyRewards.OpenPanel
press DailyRewards.Claim
expect pref Character7Status int == 1
expect pref LastReward int == 7
# after day 7 the streak starts again at day 1
clock set 2026-03-08
expect call DailyRewards.ClaimableDay == 1
# a clock set back in time grants nothing
clock set 2026-03-06
expect call DailyRewards.ClaimableDay == 0
call DailyRewards.OpenPanel
expect DailyRewards.claimButton.interactable == false
# a missed day restarts the streak
clock set 2026-03-09
expect call DailyRewards.ClaimableDay == 1
call DailyRewards.OpenPanel
press DailyRewards.Claim
expect pref Cash int == 26000
clock set 2026-03-10
expect call DailyRewards.ClaimableDay == 2
clock set 2026-03-12
expect call DailyRewards.ClaimableDay == 1
# the claim notification reaches only an enabled menu: with the menu switched off, a claim pays
# nothing through it
clock set 2026-03-20
let cash pref Cash int
set MainMenuScript.instance.activeSelf false
expect call DailyRewards.Claim == true
expect pref Cash int == ${cash}
set MainMenuScript.instance.activeSelf true
clock set 2026-03-23
expect call DailyRewards.Claim == true
expect pref Cash int != ${cash}
