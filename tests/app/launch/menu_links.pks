# Opens the main menu's three links and prints what reached the opener.
boot
until scene == MainMenu 4
frames 1
press MainMenuScript.privacyLink
press MainMenuScript.AcceptPrivacy
press MainMenuScript.LikeClicked
press MainMenuScript.MoreAppsClicked
get opened
