# The free run has a way back: its back button returns to the level selection.
boot
load FreeMode
frames 1
press SceneLink.Load
frames 1
expect scene == LevelSelection
