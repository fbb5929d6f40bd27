# A failure inside a binding, a delayed call, a routine or an update is logged as an error and
# the game goes on.
boot
frames 1
get log
click FixtureMenu.Fire
# the binding after the failing one still ran
expect InvokeProbe.fired == 2
expect log contains "ERROR: binding Thrower.Throw of Thrower on \"Controls\" failed: operation failed on purpose"
call InvokeProbe.ScheduleBoom 0.1
advance 0.2
expect log contains "ERROR: delayed call Boom of InvokeProbe on \"Controls\" failed: delayed call failed on purpose"
call RoutineProbe.StartFailing
frames 2
expect log contains ERROR: routine of RoutineProbe failed: routine step failed on purpose
set Thrower.throwInUpdate true
let before Thrower.updates
frames 3
expect log contains "ERROR: update of Thrower on \"Controls\" failed: update failed on purpose"
set Thrower.throwInUpdate false
frames 1
expect Thrower.updates != ${before}
call InvokeProbe.ScheduleUnknown
expect log contains "cannot invoke \"NoSuchOperation\": no such operation"
# hidden or locked buttons cannot be tapped; press finds buttons by what they call
expect FixtureMenu.Fire.activeSelf == true
press InvokeProbe.Fire
# the hidden and the locked buttons are passed over: the first tappable one is Fire (two calls)
expect InvokeProbe.fired == 4
