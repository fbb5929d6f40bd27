# Numbers in a script are range-checked: a count past the cap, or a time that is not finite or
# longer than a day, is an ERROR naming the argument, and no frame runs.
boot
frames 2
let before frame
let t time
frames 4294967297
frames 10000001
frames -1
frames 2.5
frames 3 nan
frames 3 inf
frames 3 -0.5
frames 3 86401
advance 1e30
advance inf
advance nan
advance -1
until frame == -1 1e30
until frame == -1 nan
expect frame == ${before}
expect time == ${t}
# an instance number or an index that does not fit is refused, not wrapped round to another
get FixtureMenu#4294967297.Open
get FixtureMenu.Fire.onClick[4294967297]
expect FixtureMenu.Fire.onClick.length == 3
# in range, the same commands run as asked, zero included
frames 0
advance 0
until frame == ${before} 0
expect time == ${t}
call InvokeProbe.Schedule 1
frames 2 0.5
expect InvokeProbe.fired == 1
frames 1
expect frame != ${before}
# a slider or a fill is never set to a number that is not finite; seeds stay within 32 bits
set FixtureMenu.Delay.value nan
set FixtureMenu.Open.fill inf
expect FixtureMenu.Delay.value == 0
seed 4294967296
seed 4294967295
