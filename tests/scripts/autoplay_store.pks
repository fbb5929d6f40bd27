# The bot's run of a level is a player's run of it: the store records its payout and the unlock
# as after any run, and a locked level plays as well.
pref set Privacy int 1
pref set Cash int 0
autoplay forest:1
expect scene == GamePlay
expect GamePlayScript.GameComplete == true
expect pref forestLevel int == 1
expect pref forestModeT_Levels int == 2
expect pref Cash int > 0
let paid pref Cash int
# level 6 is locked: it plays, pays, and opens nothing (it is not the last level open)
autoplay forest:6
expect pref forestLevel int == 6
expect pref forestModeT_Levels int == 2
expect pref Cash int > ${paid}
