# The character screen, its runner idling (breathing, a glance, a shift of weight).
pref set Privacy int 1
boot
until scene == MainMenu 10
load CharacterSelection
until scene == CharacterSelection 10
frames 30
echo idle-bench: ready
