# A short tour of the game without a window: what a new player meets, screen by screen.
echo "Parkour Course: a headless tour (run scripts/play on a machine with a display for the game)"
boot
echo "Start scene:"
get scene
until scene == MainMenu 5
frames 1
echo "Main menu. Privacy dialog showing:"
get MainMenuScript.privacyDial.active
press MainMenuScript.AcceptPrivacy
echo "Daily reward waiting, day:"
get call DailyRewards.ClaimableDay
press DailyRewards.Claim
echo "Cash after claiming it:"
get MainMenuScript.cashText.text
press DailyRewards.ClosePanel
press MainMenuScript.PlayClicked
until scene == CharacterSelection 3
frames 1
echo "Character screen, showing runner:"
get CharacterSelection.currentCharacter
press CharacterSelection.RightClicked
frames 1
echo "The next runner costs:"
get CharacterSelection.CharacterPriceText.text
press CharacterSelection.LeftClicked
frames 1
press CharacterSelection.SelectCharacter
until scene == LevelSelection 3
frames 1
echo "Level selection; forest, level 1:"
press LevelSelectionScript.SelectMode forest
press LevelSelectionScript.SelectLevel 0
until scene == GamePlay 3
frames 1
get scene
echo "Running the course as:"
get CharacterManager.SelectedPlayer.name
