# While a test ad covers the screen the player's taps land on it, not on the buttons under it;
# a banner leaves them alone. (The errors below are the refusals this script shows.)
net lan
remote clear
pref set Privacy int 1
ad duration 30
boot
until scene == MainMenu 10
frames 3
load MainMenu
frames 3
expect ad screen == first:interstitial
press MainMenuScript.ShowExitdialouge
click MainMenuScript.doubledailyRewardBtn
ad skip
expect MainMenuScript.ExitDialouge.active == false
ad close
press MainMenuScript.ShowExitdialouge
expect MainMenuScript.ExitDialouge.active == true
ad close
ad skip
