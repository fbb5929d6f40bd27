# Copies of a template: references inside a copy point into that copy.
boot
call SpawnProbe.Spawn
call SpawnProbe.Spawn
expect SpawnProbe.copies == 2
expect Linker.other.parent == Copy1
expect Linker#2.other.parent == Copy2
expect Linker.label.text == inside
set Linker#2.label.text changed
expect Linker.label.text == inside
expect Linker#2.label.text == changed
# the template itself is not in the scene
expect SpawnProbe.prefab == Linked
expect SpawnProbe.prefab.active == false
