# The progress store through the game's cash operations, across a relaunch.
boot
expect pref Cash int == 0
expect call DatabaseManager.GetCash == 0
call DatabaseManager.SetCash 500
expect call DatabaseManager.GetCash == 500
# adding 0 changes nothing; adding never replaces a larger balance
call DatabaseManager.SetCash 0
call DatabaseManager.SetCash 20
expect pref Cash int == 520
call DatabaseManager.DeductCash 600
expect pref Cash int == -80
call DatabaseManager.SetCurrentCharacterPref "Ninja "
expect pref SkinPref string == "Ninja "
# a mode never played has its first level open
expect call PrefsManger.GetCurrentLevel == 1
call PrefsManger.SetVehicleStatus 6 1
expect pref Vehicle8Pro int == 1
call PrefsManger.SetVehicleStatus 13 1
expect pref Vehicle14Pro int == 0
restart
expect pref Cash int == -80
expect pref Vehicle8Pro int == 1
# the console's own store commands
pref set sound float 0.25
expect pref sound float == 0.25
# a key read as another type reads as the reader's default, with a warning
get log
expect pref sound int == 0
expect log contains WARNING
pref delete sound
expect pref sound float == 0
pref clear
expect pref Cash int == 0
restart
expect pref Cash int == 0
