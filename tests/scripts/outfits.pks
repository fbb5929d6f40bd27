# Outfits of a character: a fresh set owns only outfit 0, an owned tap never touches cash, a
# tap on an affordable outfit buys and wears it, and the choice follows the character into a level.
pref set Cash int 500
load CharacterSelection
frames 1
let p TextureSelection.Vpref
expect call TextureSelection.GetPrefType == ${p}
expect pref SkinPref string == ${p}
expect pref ${p}0Status int == 1
expect TextureSelection.Total == 3
# a fresh set: 0 owned and "Selected" in green, the others locked with their prices
expect TextureSelection.SelectText[0].text == Selected
expect TextureSelection.SelectText[0].color == "0 1 0 1"
expect TextureSelection.Select[0].activeSelf == true
expect TextureSelection.Locks[0].activeSelf == false
expect TextureSelection.Locks[1].activeSelf == true
expect TextureSelection.Locks[2].activeSelf == true
expect TextureSelection.Select[1].activeSelf == false
expect TextureSelection.PriceText[1].text == 500
expect TextureSelection.PriceText[2].text == 900
# tapping the owned outfit changes only the choice
get log
press TextureSelection.SelectTexture 0
expect log contains "Player : 1"
expect pref Cash int == 500
expect pref Selected${p} int == 0
# a locked outfit beyond the balance: the not-enough-cash dialog, nothing written or taken
press TextureSelection.SelectTexture 2
expect log contains "Player : 0"
expect log contains "Get more Cash"
expect CharacterSelection.NotEnoughCashDialog.active == true
expect pref Cash int == 500
expect pref ${p}2Status int == 0
expect pref Selected${p} int == 0
expect TextureSelection.SelectText[0].text == Selected
press CharacterSelection.OkButtonNotEnoughCash
expect CharacterSelection.NotEnoughCashDialog.active == false
# the character is owned: OK leaves Select alone, with no Buy button or price beside it
expect CharacterSelection.BuyButton.active == false
expect CharacterSelection.SelectButton.active == true
expect CharacterSelection.CharacterPriceText.text == ""
# a tap on an outfit at exactly the balance buys it at once and leaves 0
advance 0.5
press TextureSelection.SelectTexture 1
expect call Animator.GetNormalizedTime 0 == 0
expect call Animator.GetCurrentState 0 == Idle
expect pref Cash int == 0
expect CharacterSelection.cashText.text == 0
expect pref ${p}1Status int == 1
expect pref Selected${p} int == 1
expect TextureSelection.Locks[1].activeSelf == false
expect TextureSelection.Select[1].activeSelf == true
expect TextureSelection.SelectText[1].text == Selected
expect TextureSelection.SelectText[0].text == Select
expect TextureSelection.SelectText[0].color == "1 1 1 1"
# the preview wears it at once
let shirt1 SkinSelection._shirtMaterials[1]
let shorts1 SkinSelection._penttMaterials[1]
expect CharacterSelection.Characters[0].active == true
expect SkinSelection._shirtMesh.color == ${shirt1}
expect SkinSelection.pentMesh.color == ${shorts1}
# switching back to an owned outfit costs nothing
pref set Cash int 100
press TextureSelection.SelectTexture 0
expect pref Cash int == 100
expect pref Selected${p} int == 0
press TextureSelection.SelectTexture 1
expect pref Cash int == 100
# the store's choice and ownership survive leaving the screen
load MainMenu
load CharacterSelection
frames 1
expect TextureSelection.SelectText[1].text == Selected
expect TextureSelection.SelectText[0].text == Select
expect TextureSelection.Locks[1].activeSelf == false
expect TextureSelection.Locks[2].activeSelf == true
expect SkinSelection._shirtMesh.color == ${shirt1}
# Select and play: the spawned character wears outfit 1
press CharacterSelection.SelectCharacter
until scene == LevelSelection 3
frames 1
press LevelSelectionScript.SelectMode forest
press LevelSelectionScript.SelectLevel 0
until scene == GamePlay 3
frames 1
expect CharacterManager.SelectedPlayer == Ace
expect SkinSelection._skinNum == 1
expect SkinSelection._shirtMesh.parent == Ace
expect SkinSelection._shirtMesh.color == ${shirt1}
expect SkinSelection.pentMesh.color == ${shorts1}
