# Prints the main menu's rating link, which names the package id a player's settings.json may
# override. Every start is a first run (the store is cleared), so the privacy dialog is answered.
pref clear
boot
until scene == MainMenu 4
frames 1
press MainMenuScript.AcceptPrivacy
press MainMenuScript.LikeClicked
get opened
