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
# the story types out and its button starts the clock; home from the pause panel
until GamePlayScript.OkBtn.active == true 20
press GamePlayScript.GameStartFun
expect GamePlayScript.GameStart == true
press GamePlayScript.pausebuttonclicked
press GamePlayScript.HomeClicked
until scene == MainMenu 3
