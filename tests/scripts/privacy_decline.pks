# Decline on the privacy dialog quits the game; Exit asks first, then quits.
boot
until scene == MainMenu 4
frames 1
expect quit == false
press MainMenuScript.Decline
expect quit == true
expect pref Privacy int == 0
restart
until scene == MainMenu 4
frames 1
expect quit == false
press MainMenuScript.AcceptPrivacy
expect MainMenuScript.ExitDialouge.active == false
press MainMenuScript.ShowExitdialouge
expect MainMenuScript.ExitDialouge.active == true
press Object.SetActive false
expect MainMenuScript.ExitDialouge.active == false
expect quit == false
press MainMenuScript.ShowExitdialouge
press MainMenuScript.ConfirmExit
expect quit == true
