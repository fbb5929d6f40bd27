# The bot's run starts with the character a player's run would have: the character screen's
# choice, kept as its select button keeps it (the stored character, or the first when none or no
# character is stored), so the level's spawner never has to fall back on its own.
pref set Privacy int 1
pref delete SelectedCharacter
autoplay forest:1
expect pref SelectedCharacter int == 1
expect CharacterManager.currentPlayer == 0
# a stored, owned character stays the one played
pref set Character2Status int 1
pref set SelectedCharacter int 3
autoplay forest:1
expect pref SelectedCharacter int == 3
expect CharacterManager.currentPlayer == 2
# a stored number that is no character: the screen shows the first and says so
pref set SelectedCharacter int 99
autoplay forest:1
expect pref SelectedCharacter int == 1
expect CharacterManager.currentPlayer == 0
expect log contains "CharacterSelection: stored selection 99 is not one of the 8 characters; showing the first"
expect log lacks "CharacterManager: \"SelectedCharacter\""
