# The runner's health in the HUD: hidden at full health, shown with the number and the share
# left once a hit lowers it (green, amber below half, red below 30), a red flash over the view
# that fades within half a second of each hit, the hurt sound; hidden again when health is full.
pref set Privacy int 1
pref set SelectedCharacter int 1
pref set forestLevel int 1
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 2
expect HealthBar.bar.active == false
expect HealthBar.flash.active == false
let green HealthBar.full
let amber HealthBar.half
let red HealthBar.low
let hurt SoundManager.HurtSound
call ThirdPersonController.TakeDamage 35
frames 1
expect HealthBar.bar.active == true
expect HealthBar.label.text == 65
expect HealthBar.fill.fill == 0.65
expect HealthBar.fill.color == ${green}
expect HealthBar.flash.active == true
expect SoundManager.audioSource.lastOneShot == ${hurt}
advance 0.2
expect HealthBar.flash.active == true
advance 0.3
expect HealthBar.flash.active == false
call ThirdPersonController.TakeDamage 20
frames 1
expect HealthBar.label.text == 45
expect HealthBar.fill.color == ${amber}
expect HealthBar.flash.active == true
call ThirdPersonController.TakeDamage 20
frames 1
expect HealthBar.label.text == 25
expect HealthBar.fill.color == ${red}
# the flash stands still under the pause panel, as the rest of the level
call GamePlayScript.pausebuttonclicked
advance 2
expect HealthBar.flash.active == true
call GamePlayScript.ResumeGame
advance 0.5
expect HealthBar.flash.active == false
# health given back by the video: full again, the bar hidden, no flash for a rise
call GamePlayScript.UpdateHealthOnVideo
frames 1
expect ThirdPersonController.currentHealth == 100
expect HealthBar.bar.active == false
expect HealthBar.flash.active == false
expect log lacks ERROR
