# The character screen's runner idles (breathing, a shift of weight, a glance), in few new
# pictures a second; the main menu's copy of the runner stands still, so the menu is not redrawn.
pref set Privacy int 1
boot
until scene == MainMenu 10
frames 2
let menu MenuRunner.Shown.parent
expect RunnerPose.animator.parent == ${menu}
set RunnerPose.poses 0
advance 10
expect RunnerPose.poses == 0
load CharacterSelection
until scene == CharacterSelection 10
frames 2
expect RunnerPose.animator.name == Char0
# breathing only in the first second: a few poses, not one a frame
set RunnerPose.poses 0
advance 1
expect RunnerPose.poses >= 1
expect RunnerPose.poses <= 6
# then the shift of weight and the glance: more poses, never more than 30 a second
set RunnerPose.poses 0
advance 9
expect RunnerPose.poses > 20
expect RunnerPose.poses <= 270
expect log lacks ERROR
