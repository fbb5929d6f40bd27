# The character screen's health and power bars come from each runner's stats (its Spec entry), plain
# data the console reads and sets by member: a changed value shows when that character is shown.
pref set Cash int 0
load CharacterSelection
frames 1
expect CharacterSelection.Spec.length == 8
expect CharacterSelection.Spec[1].Health == 55
expect CharacterSelection.Spec[1].Power == 75
set CharacterSelection.Spec[1].Health 40
expect CharacterSelection.Spec[1].Health == 40
expect CharacterSelection.Spec[1].Power == 75
expect CharacterSelection.Spec[0].Health == 60
press CharacterSelection.RightClicked
frames 1
expect CharacterSelection.currentCharacter == 1
expect CharacterSelection.HealthBar.fill == 0.4
expect CharacterSelection.PowerBar.fill == 0.75
