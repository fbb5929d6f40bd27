# Routines: next frame, end of frame, awaiting another routine's last value, waiting on a
# condition, and stopping when their object is deactivated.
boot
call RoutineProbe.StartTicker
# starting runs up to the first suspension
expect RoutineProbe.ticks == 1
frames 3
expect RoutineProbe.ticks == 4
call RoutineProbe.StartEndOfFrame
frames 2
expect RoutineProbe.endOfFrames == 2
call RoutineProbe.StartChain
expect RoutineProbe.childResult == 
advance 0.5
expect RoutineProbe.childResult == last
call RoutineProbe.StartUntilGate
frames 3
expect RoutineProbe.conditionMet == false
set RoutineProbe.gate true
frames 1
expect RoutineProbe.conditionMet == true
# deactivation stops every routine of the object for good
let ticks RoutineProbe.ticks
let ends RoutineProbe.endOfFrames
call EngineControl.SetObjectActive RoutineProbe false
frames 3
call EngineControl.SetObjectActive RoutineProbe true
frames 3
expect RoutineProbe.ticks == ${ticks}
expect RoutineProbe.endOfFrames == ${ends}
# a routine stopped by name ends too
call RoutineProbe.StartTicker
let ticks RoutineProbe.ticks
call RoutineProbe.StopAll
frames 2
expect RoutineProbe.ticks == ${ticks}
