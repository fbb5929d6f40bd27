# A short tour of the game without a window: boots it and shows what each screen holds.
boot
get scene
get package
advance 1
get scene
get scenes
get log
