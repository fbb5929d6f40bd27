# A test interstitial over the main menu: the simulated networks online, the second menu visit
# of the run shows the first network's interstitial, kept up for the picture.
net lan
remote clear
pref set Privacy int 1
ad duration 60
boot
until scene == MainMenu 10
frames 1
call DailyRewards.ClosePanel
load MainMenu
frames 3
expect ad screen == first:interstitial
