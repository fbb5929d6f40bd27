# The main menu as a returning player sees it: consent given, a balance on the cash label.
pref set Privacy int 1
pref set Cash int 12345
boot
until scene == MainMenu 5
frames 1
call DailyRewards.ClosePanel
frames 2
expect MainMenuScript.cashText.text == 12345
