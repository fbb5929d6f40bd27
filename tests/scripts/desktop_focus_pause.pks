# The window losing the focus (or being minimised) pauses a running level with its pause panel,
# and nothing else: not a menu, not a level before its start, not one already paused.
pref set Privacy int 1
pref set forestLevel int 1
boot
until scene == MainMenu 10
frames 3
input focus lost
frames 2
expect scene == MainMenu
expect timescale == 1
input focus back

set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
# Before the start: the story is on screen and nothing runs yet.
input focus lost
frames 2
expect GamePlayScript.PauseDialouge.active == false
input focus back
press GamePlayScript.GameStartFun
advance 1
expect timescale == 1
let before GamePlayScript.currentTime

# Away from the window: paused, the clock stands, the pause panel waits with its resume.
input focus lost
frames 1
expect GamePlayScript.PauseDialouge.active == true
expect timescale == 0
expect volume == 0
advance 2

let paused GamePlayScript.currentTime
advance 2
expect GamePlayScript.currentTime == ${paused}
# Coming back does not resume by itself; the player does.
input focus back
frames 2
expect timescale == 0
press GamePlayScript.ResumeGame
advance 1
expect timescale == 1
expect GamePlayScript.currentTime < ${paused}

# Focus lost again while the pause panel is up: one pause, nothing more.
press GamePlayScript.pausebuttonclicked
input focus lost
frames 2
expect timescale == 0
expect GamePlayScript.PauseDialouge.active == true
