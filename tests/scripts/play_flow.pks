# Play shows the loading panel and loads the character screen 2 s (game time) later.
boot
until scene == MainMenu 4
frames 1
press MainMenuScript.AcceptPrivacy
expect MainMenuScript.loading.active == false
press MainMenuScript.PlayClicked
expect MainMenuScript.loading.active == true
advance 1.9
expect scene == MainMenu
advance 0.2
expect scene == CharacterSelection
