# Loading by name replaces every scene but the kept objects; additive loads and build indices.
boot
load Keep
expect scenes == Keep
expect KeepProbe.awakes == 1
# the kept objects come after the loaded scenes in hierarchy order
expect LifecycleProbe.label == T
expect LifecycleProbe#2.label == K
load Lifecycle
expect scenes == Lifecycle
# the kept object and its child survive, not woken again; the scene's other objects are gone
expect KeepProbe.awakes == 1
expect LifecycleProbe#1.label == A
call EngineControl.ActiveBuildIndex
expect call EngineControl.ActiveBuildIndex == 0
# a load requested by the game happens at the end of the frame
call EngineControl.LoadScene Second
expect scene == Lifecycle
frames 1
expect scene == Second
expect call EngineControl.ActiveBuildIndex == 1
expect LifecycleProbe.events contains S:awake
expect LifecycleProbe.events contains A:destroy
call EngineControl.LoadAdditive Lifecycle
frames 1
expect scenes == Second,Lifecycle
expect scene == Second
