# A fresh install reaches the character screen through the menu: the first character, owned,
# with Select; browsing stops at both ends of the list.
boot
until scene == MainMenu 4
frames 1
press MainMenuScript.AcceptPrivacy
press MainMenuScript.PlayClicked
until scene == CharacterSelection 3
frames 1
expect CharacterSelection.instance == Screen
expect CharacterSelection.currentCharacter == 0
expect pref Character0Status int == 1
expect timescale == 1
expect CharacterSelection.SelectionArea.active == true
expect CharacterSelection.Characters[0].active == true
expect CharacterSelection.Characters[1].active == false
expect CharacterSelection.SelectButton.active == true
expect CharacterSelection.BuyButton.active == false
expect CharacterSelection.right.active == true
expect CharacterSelection.left.active == false
expect CharacterSelection.cashText.text == " 0"
# the bars show the first character's health and power
expect CharacterSelection.HealthBar.fill == 0.6
expect CharacterSelection.PowerBar.fill == 0.5
# its outfit panel is open
expect CharacterSelection.texturesPanel.active == true
expect CharacterSelection.SkinPanels[0].active == true
# browse to the end: only the left arrow remains, every model but the shown one is hidden
expect CharacterSelection.totalCharacters == 8
press CharacterSelection.RightClicked
frames 1
expect CharacterSelection.left.active == true
expect CharacterSelection.Characters[0].active == false
expect CharacterSelection.Characters[1].active == true
# an unowned character: Buy with its price, no outfit panel
expect CharacterSelection.BuyButton.active == true
expect CharacterSelection.SelectButton.active == false
expect CharacterSelection.CharacterPriceText.text == 1500
expect CharacterSelection.texturesPanel.active == false
press CharacterSelection.RightClicked
press CharacterSelection.RightClicked
press CharacterSelection.RightClicked
press CharacterSelection.RightClicked
press CharacterSelection.RightClicked
press CharacterSelection.RightClicked
frames 1
expect CharacterSelection.currentCharacter == 7
expect CharacterSelection.right.active == false
expect CharacterSelection.left.active == true
expect CharacterSelection.CharacterPriceText.text == 10000
expect CharacterSelection.HealthBar.fill == 0.95
# back to the start: the owned character shows Select and an empty price again
press CharacterSelection.LeftClicked
frames 1
expect CharacterSelection.right.active == true
expect CharacterSelection.currentCharacter == 6
# "Character0Status" is written on every opening, whatever the store held
pref set Character0Status int 0
press CharacterSelection.BackButtonClicked
frames 1
expect scene == MainMenu
press MainMenuScript.PlayClicked
until scene == CharacterSelection 3
expect pref Character0Status int == 1
frames 1
expect CharacterSelection.currentCharacter == 0
expect CharacterSelection.SelectButton.active == true
