# After a restart the panel shows the stored modes; turning both off again is stored too.
boot
until scene == MainMenu 10
set DailyRewards.panel.active false
set ControlsScript.active true
frames 1
expect ControlsScript.FullscreenLabel.text == "Fullscreen: On"
expect ControlsScript.VsyncLabel.text == "VSync: On"
press ControlsScript.ToggleFullscreen
press ControlsScript.ToggleVsync
expect pref Fullscreen int == 0
expect pref Vsync int == 0
