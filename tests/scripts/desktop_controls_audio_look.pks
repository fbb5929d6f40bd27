# The Controls panel's volumes act on their own sources, under the master volume ("sound"), and
# survive a restart; the mouse look's inverted up/down turns the range's aim the other way.
pref set Privacy int 1
pref set ShootingLevel int 1
boot
until scene == MainMenu 10
frames 3
set ControlsScript.active true
frames 1
# The music source's own volume is 0.7.
expect call SoundManager.MusicGain == 0.7
expect call SoundManager.EffectsGain == 1
call ControlsScript.SetMusicVolume 0.25
expect call SoundManager.MusicGain == 0.175
expect call SoundManager.EffectsGain == 1
call ControlsScript.SetEffectsVolume 0.5
expect call SoundManager.EffectsGain == 0.5
expect call SoundManager.MusicGain == 0.175
expect pref MusicVolume float == 0.25
expect pref EffectsVolume float == 0.5
# The master volume keeps its meaning: it scales both.
call SettingScript.SetSound 0.5
expect call SoundManager.MusicGain == 0.0875
expect call SoundManager.EffectsGain == 0.25
expect pref sound float == 0.5

restart
until scene == MainMenu 10
set ControlsScript.active true
frames 1
expect ControlsScript.MusicSlider.value == 0.25
expect ControlsScript.EffectsSlider.value == 0.5
call SettingScript.SetSound 1
expect call SoundManager.MusicGain == 0.175
expect call SoundManager.EffectsGain == 0.5

# Invert Y: the same mouse movement turns the range's aim down instead of up; stored.
expect ControlsScript.InvertLabel.text == "Invert Y: Off"
set ControlsScript.active false
set LevelSelectionScript.currentModeName Shooting
load ShootingLevel
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
let p0 RangeAim.pitch
call RangeAim.Turn "0 10"
expect RangeAim.pitch > ${p0}
load MainMenu
until scene == MainMenu 10
set ControlsScript.active true
frames 1
press ControlsScript.ToggleInvertY
expect ControlsScript.InvertLabel.text == "Invert Y: On"
expect pref InvertY int == 1
restart
until scene == MainMenu 10
set ControlsScript.active true
frames 1
expect ControlsScript.InvertLabel.text == "Invert Y: On"
set ControlsScript.active false
set LevelSelectionScript.currentModeName Shooting
load ShootingLevel
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
let q0 RangeAim.pitch
call RangeAim.Turn "0 10"
expect RangeAim.pitch < ${q0}
