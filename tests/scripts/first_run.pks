# A fresh install: the start scene hands over to the main menu after its wait, the menu sets the
# first-run defaults, shows a cash balance of 0 and asks for privacy consent.
boot
expect scene == StartScene
expect pref g int == 0
frames 1
expect playing SoundManager.MainMenuSound == true
# the start scene waits `time` seconds of game time
let wait SceneSwitch_GP.time
advance 2.9
expect scene == StartScene
until scene == MainMenu 0.2
frames 1
expect pref g int == 1
expect pref sound float == 1
expect MainMenuScript.cashText.text == 0
expect MainMenuScript.privacyDial.active == true
expect MainMenuScript.MenuEnv.active == true
expect MainMenuScript.instance == Menu
# the menu's music restarted at its start; one sound manager across the load
expect playing SoundManager.MainMenuSound == true
expect SoundManager._instance.parent == null
# the privacy dialog returns until Accept
restart
until scene == MainMenu 4
frames 1
expect MainMenuScript.privacyDial.active == true
press MainMenuScript.AcceptPrivacy
expect MainMenuScript.privacyDial.active == false
expect pref Privacy int == 1
restart
until scene == MainMenu 4
frames 1
expect MainMenuScript.privacyDial.active == false
# a second start leaves "sound" as the player set it
expect pref sound float == 1
