# The volume the player left is the volume a relaunch plays at, and the settings panel's slider
# shows it when the panel opens.
boot
expect volume == 1
until scene == MainMenu 4
frames 1
press MainMenuScript.AcceptPrivacy
call DailyRewards.ClosePanel
press Object.SetActive true
expect SettingScript.VolumeSlider.value == 1
call Slider.SetValue 0.25
expect pref sound float == 0.25
restart
# before any screen applies it, the listener already plays at the stored volume
expect volume == 0.25
until scene == MainMenu 4
frames 1
call DailyRewards.ClosePanel
press Object.SetActive true
expect SettingScript.VolumeSlider.value == 0.25
expect volume == 0.25
expect pref sound float == 0.25
# a volume stored while the game was not running is the one the next launch starts at
pref set sound float 0.6
restart
expect volume == 0.6
# a stored volume outside 0 to 1 starts the listener at the nearest end
pref set sound float 7
restart
expect volume == 1
pref set sound float -2
restart
expect volume == 0
