# The Controls panel turns fullscreen and vsync on (stored); the window applies them next frame.
pref set Privacy int 1
boot
until scene == MainMenu 10
set DailyRewards.panel.active false
set ControlsScript.active true
frames 1
expect ControlsScript.FullscreenLabel.text == "Fullscreen: Off"
press ControlsScript.ToggleFullscreen
press ControlsScript.ToggleVsync
expect ControlsScript.FullscreenLabel.text == "Fullscreen: On"
expect ControlsScript.VsyncLabel.text == "VSync: On"
expect pref Fullscreen int == 1
expect pref Vsync int == 1
