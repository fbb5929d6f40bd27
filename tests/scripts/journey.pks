# A new player's first trip, tap by tap: the start scene, the menu, a runner, a course, a level.
boot
until scene == MainMenu 5
frames 1
press MainMenuScript.AcceptPrivacy
press DailyRewards.Claim
expect pref Cash int == 1000
press DailyRewards.ClosePanel
press MainMenuScript.PlayClicked
until scene == CharacterSelection 3
frames 1
# the first runner is owned: Select goes on to the courses
press CharacterSelection.SelectCharacter
until scene == LevelSelection 3
frames 1
expect pref SelectedCharacter int == 1
press LevelSelectionScript.SelectMode forest
press LevelSelectionScript.SelectLevel 0
until scene == GamePlay 3
frames 1
expect pref forestLevel int == 1
expect CharacterManager.SelectedPlayer.active == true
# until the level's own panels exist, the level's home button leads back to the menu
press SceneLink.Load
until scene == MainMenu 1
