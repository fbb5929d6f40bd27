# Removal at the end of the frame, after a delay, and references reading empty afterwards.
boot
frames 1
call SpawnProbe.Spawn
expect SpawnProbe.spawned == Copy1
expect SpawnProbe.spawned.parent == Spawner
call EngineControl.DestroyObject SpawnProbe.spawned
# still there until the frame ends
expect SpawnProbe.spawned.active == true
frames 1
expect SpawnProbe.spawned == null
expect SpawnProbe.spawned.active == false
call SpawnProbe.Spawn
call SpawnProbe.DestroySpawned 1
advance 0.9
expect SpawnProbe.spawned == Copy2
advance 0.2
expect SpawnProbe.spawned == null
# removing an object takes its children and their components with it
call SpawnProbe.Spawn
expect Linker.label.text == inside
call EngineControl.DestroyObject SpawnProbe.spawned
frames 1
expect Linker == null
