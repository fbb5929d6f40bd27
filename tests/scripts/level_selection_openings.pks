# The custom interstitial shows on the 2nd and 4th opening of the screen in a run, counted
# across scene loads, and closes from its own button; a relaunch counts afresh.
load LevelSelection
frames 1
expect LevelSelectionScript.customeInter.active == false
load CharacterSelection
load LevelSelection
frames 1
expect LevelSelectionScript.customeInter.active == true
expect LevelSelectionScript.customInterCall == 0
click LevelSelectionScript.customeInter
expect LevelSelectionScript.customeInter.active == false
load LevelSelection
frames 1
expect LevelSelectionScript.customeInter.active == false
load LevelSelection
frames 1
expect LevelSelectionScript.customeInter.active == true
restart
load LevelSelection
frames 1
expect LevelSelectionScript.customeInter.active == false
expect LevelSelectionScript.customInterCall == 1
