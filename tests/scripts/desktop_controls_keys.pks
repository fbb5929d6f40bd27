# The Controls panel's keys: press a move's button, then the new key; a key another move has is
# swapped; the choice is stored, comes back after a restart and drives the runner; reset brings
# the defaults back.
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
frames 3
set ControlsScript.active true
frames 1
expect ControlsScript.KeyLabels[0].text == W
expect ControlsScript.KeyLabels[4].text == Space
expect ControlsScript.KeyLabels[7].text == Escape

press ControlsScript.Rebind 4
expect ControlsScript.waitingFor == 4
expect ControlsScript.Hint.text == "Press a key for Jump"
input key J down
frames 1
input key J up
expect ControlsScript.waitingFor == -1
expect ControlsScript.KeyLabels[4].text == J
expect pref KeyJump string == J

# Duck takes J: Jump gets Duck's old key, so no key does two things.
press ControlsScript.Rebind 5
input key J down
frames 1
input key J up
expect ControlsScript.KeyLabels[5].text == J
expect ControlsScript.KeyLabels[4].text == C
expect pref KeyJump string == C
expect pref KeyDuck string == J

press ControlsScript.Rebind 0
input key I down
frames 1
input key I up
expect ControlsScript.KeyLabels[0].text == I

# After a restart the stored keys are the game's: I runs, W no longer does.
restart
until scene == MainMenu 10
set ControlsScript.active true
frames 1
expect ControlsScript.KeyLabels[0].text == I
expect ControlsScript.KeyLabels[4].text == C
expect ControlsScript.KeyLabels[5].text == J
set ControlsScript.active false
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
advance 1
let start CharacterManager.SelectedPlayer.position
input key W down
frames 20
input key W up
frames 1
expect CharacterManager.SelectedPlayer.position == ${start}
input key I down
frames 20
input key I up
frames 1
expect CharacterManager.SelectedPlayer.position != ${start}

# Reset: the defaults again, stored.
load MainMenu
until scene == MainMenu 10
set ControlsScript.active true
frames 1
press ControlsScript.ResetKeys
expect ControlsScript.KeyLabels[0].text == W
expect ControlsScript.KeyLabels[4].text == Space
expect ControlsScript.KeyLabels[5].text == C
expect pref KeyForward string == W

# Escape stays the back key. Waiting for another move's key, it cancels the wait and the move
# keeps its key; while a key is awaited the panel's Done is not the back key (Escape would close
# the panel before the wait saw it), and is again after.
expect ControlsScript.DoneButton.backKey == true
press ControlsScript.Rebind 4
expect ControlsScript.DoneButton.backKey == false
input key Escape down
frames 1
input key Escape up
expect ControlsScript.waitingFor == -1
expect ControlsScript.DoneButton.backKey == true
expect ControlsScript.KeyLabels[4].text == Space
expect ControlsScript.Hint.text == "Pick a move, then press its new key"
# The pad's back button leaves a wait as Escape does, the pause's too.
press ControlsScript.Rebind 7
input pad East down
frames 1
input pad East up
expect ControlsScript.waitingFor == -1
expect ControlsScript.KeyLabels[7].text == Escape
call ControlsScript.BindKey 4 Escape
expect ControlsScript.KeyLabels[4].text == Space
expect ControlsScript.Hint.text == "Escape is the back key; pick another"
expect pref KeyJump string == Space
# While the pause has Escape, a taken key would hand Escape to that move: refused, said so.
press ControlsScript.Rebind 7
input key W down
frames 1
input key W up
expect ControlsScript.KeyLabels[7].text == Escape
expect ControlsScript.KeyLabels[0].text == W
expect ControlsScript.Hint.text == "W is taken; pick a free key for Pause"
# A free key: P pauses beside Escape; pressing Escape while the pause waits gives it back.
press ControlsScript.Rebind 7
input key P down
frames 1
input key P up
expect ControlsScript.KeyLabels[7].text == P
expect pref KeyPause string == P
press ControlsScript.Rebind 7
input key Escape down
frames 1
input key Escape up
expect ControlsScript.KeyLabels[7].text == Escape
expect pref KeyPause string == Escape
# A stored Escape on another move (an edited file) is not taken: the start keeps the default.
pref set KeyJump string Escape
restart
until scene == MainMenu 10
set ControlsScript.active true
frames 1
expect ControlsScript.KeyLabels[4].text == Space
expect ControlsScript.KeyLabels[7].text == Escape
