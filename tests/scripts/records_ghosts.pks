# The ghost: before a player has a run of a level, the bot's shipped run is the rival; the ghost
# setting on the level selection turns ghosts off and on again; "watch best run" opens a level's
# best run to watch (the ghost with the camera on it, the runner aside, no clock), and returns to
# the level selection after it.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestModeT_Levels int 4
set LevelSelectionScript.currentModeName forest
pref set forestLevel int 3
load GamePlay
frames 2
expect LevelRecords.ghostSource == bot
expect LevelRecords.ghost.name == Ghost
expect LevelRecords.ghost.tag == Untagged
expect call GhostRunner.started == false
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect call GhostRunner.started == true
# standing on the runner the ghost is faint, so it hides neither her nor the way ahead
frames 1
expect call GhostRunner.shownAlpha < 0.15
advance 3
# the ghost runs off along the course while the runner stands at the start, clear to see
expect LevelRecords.ghost.position.z > 5
expect CharacterManager.SelectedPlayer.position.z < 1
expect GamePlayScript.GameComplete == false
expect call GhostRunner.shownAlpha == 0.5

# the setting
set LevelSelectionScript.SkipModeSelection true
load LevelSelection
frames 2
expect LevelRecordBadges.ghostLabel.text == "Ghost: on"
press LevelRecordBadges.ToggleGhosts
expect pref Ghosts int == 0
expect LevelRecordBadges.ghostLabel.text == "Ghost: off"
load GamePlay
frames 2
expect LevelRecords.ghostSource == ""
set LevelSelectionScript.SkipModeSelection true
load LevelSelection
frames 2
press LevelRecordBadges.ToggleGhosts
expect pref Ghosts int == 1

# watching the best run
autoplay forest:3
set LevelSelectionScript.SkipModeSelection true
load LevelSelection
frames 2
press LevelRecordBadges.ToggleWatch
expect LevelRecordBadges.watching == true
expect LevelRecordBadges.watchLabel.text == "Pick a run"
expect LevelRecordBadges.buttons[0].interactable == false
expect LevelRecordBadges.buttons[2].interactable == true
click LevelRecordBadges.buttons[2]
expect LevelRecordBadges.watching == false
until scene == GamePlay 5
frames 2
expect call LevelRecords.watching == true
expect LevelRecords.ghostSource == best
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
expect CharacterManager.SelectedPlayer.activeSelf == false
# watched alone it never fades, wherever the runner was put aside
frames 1
expect call GhostRunner.shownAlpha == 0.5
expect CameraRotate.targetObject.name == Ghost
let clock GamePlayScript.currentTime
until call GhostRunner.finished == true 40
expect GamePlayScript.currentTime == ${clock}
expect pref forest3BestTime int > 1800
until scene == LevelSelection 6
# the next level played is a run again
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 2
expect call LevelRecords.watching == false
