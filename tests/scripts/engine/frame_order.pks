# One frame runs: fixed steps, starts, updates, delayed calls and routines, late updates,
# end-of-frame routines.
boot
frames 2
call OrderProbe.Arm
# a step of 0.025 s holds exactly one fixed step of 0.02 s
frames 1 0.025
expect OrderProbe.order == fixed,update,invoke,routine,late,endOfFrame
# a long frame holds several fixed steps, all before the updates
call OrderProbe.Arm
frames 1 0.07
expect OrderProbe.order contains fixed,fixed,fixed,update,invoke,routine,late,endOfFrame
