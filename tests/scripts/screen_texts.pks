# What the screens say names what the player is choosing: the mode over its level grid, and the
# runner and its price in the buy dialog.
load LevelSelection
frames 1
press LevelSelectionScript.SelectMode forest
expect LevelSelectionScript.LevelsTitle.text == "Forest courses"
expect LevelSelectionScript.LevelsTitle.active == true
# back to the modes: the grid's heading goes with the grid
press LevelSelectionScript.skipMoseSelection false
expect LevelSelectionScript.ModeSelection.active == true
expect LevelSelectionScript.LevelsTitle.active == false
press LevelSelectionScript.SelectMode warehouse
expect LevelSelectionScript.LevelsTitle.text == "Warehouse courses"
press LevelSelectionScript.skipMoseSelection false
press LevelSelectionScript.SelectMode Shooting
expect LevelSelectionScript.LevelsTitle.text == "Shooting range"
expect LevelSelectionScript.LevelsTitle.active == true
# the buy dialog names the displayed runner and its price
pref set Cash int 5000
load CharacterSelection
frames 1
press CharacterSelection.RightClicked
press CharacterSelection.BuyButtonClicked
let name CharacterSelection.CharacterNames[1]
let price CharacterSelection.CharacterPrices[1]
expect CharacterSelection.BuyDialogTitle.text == "Buy ${name} for ${price}?"
expect CharacterSelection.BuyDialogTitle.text == "Buy Blaze for 1500?"
press CharacterSelection.NoButtonClickedBuyDialog
press CharacterSelection.RightClicked
press CharacterSelection.BuyButtonClicked
let price2 CharacterSelection.CharacterPrices[2]
expect CharacterSelection.BuyDialogTitle.text == "Buy Coral for ${price2}?"
# every runner has a name for the dialog
let count CharacterSelection.totalCharacters
expect CharacterSelection.CharacterNames.length == ${count}
