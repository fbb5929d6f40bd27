# Callback order on load, start before the first update, activation of an inactive parent.
boot
expect scene == Lifecycle
# every awake of the scene before any start; a disabled component wakes but is not enabled
expect LifecycleProbe.events == A:awake,A:enable,D:awake
frames 1
expect LifecycleProbe.events == A:awake,A:enable,D:awake,A:start,A:update
expect LifecycleProbe.updates == 1
# the inactive B and its child C have not woken; a tap on Open activates B
call LifecycleProbe.Clear
click FixtureMenu.Open
expect LifecycleProbe.events == B:awake,B:enable,C:awake,C:enable
frames 1
expect LifecycleProbe.events == B:awake,B:enable,C:awake,C:enable,B:start,C:start,B:update,C:update
# deactivating disables children too; activating again enables without a second awake or start
call LifecycleProbe.Clear
call EngineControl.SetObjectActive LifecycleProbe#2 false
expect LifecycleProbe.events == B:disable,C:disable
call EngineControl.SetObjectActive LifecycleProbe#3 true
call LifecycleProbe.Clear
call EngineControl.SetObjectActive LifecycleProbe#3 true
expect LifecycleProbe.events == 
