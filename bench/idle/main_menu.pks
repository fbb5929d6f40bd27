# The main menu, the privacy question answered, waiting for the player.
pref set Privacy int 1
boot
until scene == MainMenu 10
frames 30
echo idle-bench: ready
