# Buying a character: the dialog opens only when the balance covers the price, Select on an
# unowned character behaves as Buy, and a purchase at exactly the price leaves 0.
pref set Cash int 1499
load CharacterSelection
frames 1
press CharacterSelection.RightClicked
frames 1
expect CharacterSelection.CharacterPrices[1] == 1500
# one short of the price: nothing opens, nothing changes
press CharacterSelection.BuyButtonClicked
expect CharacterSelection.BuyDialog.active == false
expect pref Character1Status int == 0
call CharacterSelection.SelectCharacter
expect CharacterSelection.BuyDialog.active == false
expect pref SelectedCharacter int == 0
# the video offer pays 500 through its grant; the request alone (offline) grants nothing
get log
press CharacterSelection.ShowRewardedVideo
expect log contains "video offer (reward kind 5)"
expect log lacks "Reward Received"
expect Data_GP.AdType == 5
call CharacterSelection.AddCashOnRewardedVideo
expect pref Cash int == 1999
expect CharacterSelection.cashText.text == 1999
# the free coins button adds 1000
press CharacterSelection.AddCoins
expect pref Cash int == 2999
expect CharacterSelection.cashText.text == 2999
# the flag buttons switch the flag's texture
press CharacterSelection.ChangeFlag 2
let f2 CharacterSelection.flagTextures[2]
expect CharacterSelection.flagMat.texture == ${f2}
press CharacterSelection.ChangeFlag 0
let f0 CharacterSelection.flagTextures[0]
expect CharacterSelection.flagMat.texture == ${f0}
pref set Cash int 1500
# Select on an affordable character that is not owned opens the buy dialog and stores nothing
call CharacterSelection.SelectCharacter
expect CharacterSelection.BuyDialog.active == true
expect pref SelectedCharacter int == 0
expect scene == CharacterSelection
# No closes it and leaves Buy showing
press CharacterSelection.NoButtonClickedBuyDialog
expect CharacterSelection.BuyDialog.active == false
expect CharacterSelection.BuyButton.active == true
expect pref Cash int == 1500
# OK on the not-enough-cash dialog beside a character not owned brings Buy back
set CharacterSelection.BuyButton.active false
call CharacterSelection.OkButtonNotEnoughCash
expect CharacterSelection.BuyButton.active == true
expect CharacterSelection.SelectButton.active == false
# Buy, Yes: exactly the price leaves 0, the buttons switch to Select and the outfits open
press CharacterSelection.BuyButtonClicked
expect CharacterSelection.BuyDialog.active == true
press CharacterSelection.YesButtonClickedBuyDialog
expect CharacterSelection.BuyDialog.active == false
expect pref Character1Status int == 1
expect pref Cash int == 0
expect CharacterSelection.cashText.text == 0
expect CharacterSelection.CharacterPriceText.text == ""
expect CharacterSelection.SelectButton.active == true
expect CharacterSelection.BuyButton.active == false
expect CharacterSelection.texturesPanel.active == true
expect CharacterSelection.SkinPanels[1].active == true
expect CharacterSelection.SkinPanels[0].active == false
# a character owned through the daily reward is selectable without paying
pref set Character3Status int 1
press CharacterSelection.RightClicked
press CharacterSelection.RightClicked
frames 1
expect CharacterSelection.SelectButton.active == true
expect CharacterSelection.CharacterPriceText.text == ""
# Select stores index + 1, shows the loading panel and loads the level selection 2 s later
press CharacterSelection.SelectCharacter
expect pref SelectedCharacter int == 4
expect CharacterSelection.Loading.active == true
advance 1.9
expect scene == CharacterSelection
advance 0.2
expect scene == LevelSelection
# reopening shows character 3 with its own bars and outfits
load CharacterSelection
frames 1
expect CharacterSelection.currentCharacter == 3
expect CharacterSelection.Characters[3].active == true
expect CharacterSelection.Characters[0].active == false
expect CharacterSelection.HealthBar.fill == 0.7
expect CharacterSelection.PowerBar.fill == 0.65
expect CharacterSelection.SkinPanels[3].active == true
expect CharacterSelection.SelectButton.active == true
expect CharacterSelection.left.active == true
expect CharacterSelection.right.active == true
# a stored selection outside the list shows the first character instead
pref set SelectedCharacter int 42
get log
load CharacterSelection
frames 1
expect log contains "showing the first"
expect CharacterSelection.currentCharacter == 0
