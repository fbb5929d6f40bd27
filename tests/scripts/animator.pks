# The display model's animator: each layer's state runs on game time, wraps when looping, holds
# its last pose otherwise, and the screen's PlayCharacterAnim restarts layer 0 from its start.
load CharacterSelection
frames 1
expect call Animator.GetCurrentState 0 == Idle
set Animator.stateLength 1
call Animator.Play Idle 0 0
frames 2 0.25
expect call Animator.GetNormalizedTime 0 == 0.5
frames 3 0.25
expect call Animator.GetNormalizedTime 0 == 0.25
# speed scales the clock
set Animator.speed 2
frames 1 0.25
expect call Animator.GetNormalizedTime 0 == 0.75
call CharacterSelection.PlayCharacterAnim
expect call Animator.GetNormalizedTime 0 == 0
expect call Animator.GetCurrentState 0 == Idle
set Animator.speed 1
set Animator.loop false
call Animator.Play Wave 0 0.5
frames 4 0.25
expect call Animator.GetNormalizedTime 0 == 1
expect call Animator.GetCurrentState 0 == Wave
# restarting keeps the state the layer is in
call CharacterSelection.PlayCharacterAnim
expect call Animator.GetCurrentState 0 == Wave
expect call Animator.GetNormalizedTime 0 == 0
# a layer the figure does not have is reported and changes nothing
get log
call Animator.Play Run 3 0
expect log contains "Animator: no layer 3"
expect call Animator.GetCurrentState 0 == Wave
expect call Animator.GetCurrentState 3 == ""
