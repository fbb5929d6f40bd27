# Plain data that a component holds (a struct alone, in a list, nested, with a list and a
# reference inside, class-wide) is read and set by path, with the same errors as any other path.
boot
load PlainData
expect PlainDataProbe.current.level == 3
expect PlainDataProbe.current.speed == 1.5
expect PlainDataProbe.current.marks == 10, 20, 30
expect PlainDataProbe.current.marks.length == 3
expect PlainDataProbe.current.marks[2] == 30
expect PlainDataProbe.current.target.name == Flag
expect PlainDataProbe.team.length == 2
expect PlainDataProbe.team[1].level == 7
expect PlainDataProbe.team[1].marks[0] == 4
expect PlainDataProbe.loadouts[0].name == light
expect PlainDataProbe.loadouts[0].stats.marks[1] == 5
# a set writes that one member and leaves the rest of the value as it was
set PlainDataProbe.team[1].level 8
expect PlainDataProbe.team[1].level == 8
expect PlainDataProbe.team[1].speed == 2.5
expect PlainDataProbe.team[1].marks == 4
expect PlainDataProbe.team[0].level == 1
set PlainDataProbe.current.marks[0] -4
expect PlainDataProbe.current.marks == -4, 20, 30
set PlainDataProbe.loadouts[0].stats.speed 0.25
expect PlainDataProbe.loadouts[0].stats.speed == 0.25
expect PlainDataProbe.loadouts[0].stats.level == 2
set PlainDataProbe.loadouts[0].name "heavy kit"
expect PlainDataProbe.loadouts[0].name == heavy kit
# a reference inside a struct takes an object given by path, or null
set PlainDataProbe.current.target PlainDataProbe.spare
expect PlainDataProbe.current.target.name == Spare
set PlainDataProbe.current.target null
expect PlainDataProbe.current.target == null
expect PlainDataProbe.current.level == 3
# class-wide plain data needs no instance
set PlainDataProbe.record.level 9
expect PlainDataProbe.record.level == 9
# bad paths and bad values: an error each, and nothing changes
get PlainDataProbe.current.nope
get PlainDataProbe.team[2].level
get PlainDataProbe.current.marks[3]
get PlainDataProbe.team.level
get PlainDataProbe.current.level[0]
set PlainDataProbe.team[0].level high
set PlainDataProbe.current.marks.length 2
set PlainDataProbe.loadouts[0].stats.marks[9] 1
expect PlainDataProbe.team[0].level == 1
expect PlainDataProbe.current.marks == -4, 20, 30
# plain data that may be absent reads null in every member until it is there
expect PlainDataProbe.best == null
expect PlainDataProbe.best.level == null
expect PlainDataProbe.best.marks[0] == null
get PlainDataProbe.best.nope
set PlainDataProbe.best.level 1
call PlainDataProbe.KeepBest
expect PlainDataProbe.best.level == 3
set PlainDataProbe.best.level 4
expect PlainDataProbe.best.level == 4
expect PlainDataProbe.current.level == 3
