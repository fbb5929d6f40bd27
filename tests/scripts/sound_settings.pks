# One sound manager across loads; the settings panel's quality choices and volume slider.
boot
frames 1
expect playing SoundManager.MainMenuSound == true
until scene == MainMenu 4
# the menu's own copy of the manager removed itself; the first one lives on, kept across loads
frames 1
expect SoundManager.PanelSound == panel
expect SoundManager#2 == null
expect scenes == MainMenu
press MainMenuScript.AcceptPrivacy
call DailyRewards.ClosePanel
press Object.SetActive true
expect SettingScript.CheckMarks[1].active == true
# choice 1 is quality level 2, choice 2 is level 4, choice 0 is level 0
press SettingScript.SetGameQuality 1
expect quality == 2
expect SettingScript.CheckMarks[0].active == false
press SettingScript.SetGameQuality 2
expect quality == 4
expect SettingScript.CheckMarks[2].active == true
expect SettingScript.CheckMarks[1].active == false
press SettingScript.SetGameQuality 0
expect quality == 0
# the slider to 0 mutes at once and stores 0.0 (a drag of the only slider on screen)
expect volume == 1
call Slider.SetValue 0.4
expect volume == 0.4
expect pref sound float == 0.4
call Slider.SetValue 0
expect volume == 0
expect pref sound float == 0
# the quality choice is not stored: a relaunch starts at the platform's level again
restart
expect quality == 2
# the menu start restarts the music; opening it again keeps one manager
until scene == MainMenu 4
frames 1
expect playing SoundManager.MainMenuSound == true
# one start by the start scene's manager, one by the menu: the menu's duplicate manager adds none
expect SoundManager.MainMenuSound.playCount == 2
load MainMenu
frames 1
expect SoundManager#2 == null
expect playing SoundManager.MainMenuSound == true
expect SoundManager.MainMenuSound.playCount == 3
