# Delayed calls and routine waits count game time: they freeze at time scale 0 and resume.
boot
frames 1
call InvokeProbe.Schedule 1
call RoutineProbe.StartWait 1
call EngineControl.SetTimeScale 0
expect timescale == 0
advance 3
expect time == 0.016666668
expect InvokeProbe.fired == 0
expect RoutineProbe.waited == false
call EngineControl.SetTimeScale 1
advance 0.9
expect InvokeProbe.fired == 0
advance 0.2
expect InvokeProbe.fired == 1
expect RoutineProbe.waited == true
# fixed steps stop too: no physics at time scale 0
call EngineControl.SetTimeScale 0
call OrderProbe.Arm
frames 1 0.025
expect OrderProbe.order == update,invoke,routine,late,endOfFrame
call EngineControl.SetTimeScale 1
# a slider change runs its binding with the new value: a delayed call after 2 s
set FixtureMenu.Delay.value 2
expect FixtureMenu.Delay.value == 2
advance 1.9
expect InvokeProbe.fired == 1
advance 0.2
expect InvokeProbe.fired == 2
# cancelled calls never fire
call InvokeProbe.Schedule 0.5
call InvokeProbe.Cancel
advance 1
expect InvokeProbe.fired == 2
