# The first start: the privacy dialog over the main menu, waiting for the player.
boot
until scene == MainMenu 10
frames 30
echo idle-bench: ready
