# The game events as the console hears them: the level's start, its end told once (a late
# failure after the goal tells nothing more), and a reward granted on its screen and without it.
pref set Privacy int 1
pref set Cash int 100
pref set forestModeT_Levels int 3
pref set forestLevel int 3
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
get events
call GamePlayScript.GameStartFun
call GamePlayScript.AddPoint 50
frames 30
call GamePlayScript.GameCompleteOnReach
call GamePlayScript.ShowGameOver
expect events == "LevelStarted forest 3 | LevelEnded forest 3 passed points 50 cash 550"
expect events == ""
set Data_GP.AdType 15
call Data_GP.RewardedAdWatched
expect events == "RewardGranted 15 on its screen"
load MainMenu
frames 1
set Data_GP.AdType 15
call Data_GP.RewardedAdWatched
expect events == "RewardGranted 15 without its screen"
