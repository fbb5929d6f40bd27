# Each adventure mode shows its own world: the environment root of the mode is shown with its
# scenery, and its look tints the level camera's sky and haze and sets the sun. A look that did
# not reach the camera or the sun leaves the scene's defaults, which no mode uses.
pref set Privacy int 1
set LevelSelectionScript.currentModeName Shooting
load GamePlay
frames 1
# no adventure mode: no environment, the scene's own sky and the environment scene's own sun
let plainSky Camera.background
let plainHaze Camera.fogDistance
let plainSun Light.color
expect EnvironmentManager.DesertEnv.active == false
expect log lacks EnvironmentLook
set LevelSelectionScript.currentModeName desert
load GamePlay
frames 1
expect EnvironmentManager.DesertEnv.active == true
let desertSky EnvironmentLook.skyColor
expect Camera.background == ${desertSky}
expect Camera.background != ${plainSky}
let v EnvironmentLook.horizonColor
expect Camera.horizon == ${v}
let desertHaze EnvironmentLook.fogDistance
expect Camera.fogDistance == ${desertHaze}
expect Camera.fogDistance != ${plainHaze}
let v EnvironmentLook.sunColor
expect Light.color == ${v}
expect Light.color != ${plainSun}
let v EnvironmentLook.sunIntensity
expect Light.intensity == ${v}
let v EnvironmentLook.ambientColor
expect Light.ambient == ${v}
let desertAngles EnvironmentLook.sunRotation
expect EnvironmentLook.sun.rotation == ${desertAngles}
# the next level scene of another mode shows that mode's look, nothing left of the last one
set LevelSelectionScript.currentModeName warehouse
load GamePlay
frames 1
expect EnvironmentManager.warehouseEnv.active == true
let v EnvironmentLook.skyColor
expect Camera.background == ${v}
expect Camera.background != ${desertSky}
let v EnvironmentLook.fogDistance
expect Camera.fogDistance == ${v}
expect Camera.fogDistance != ${desertHaze}
let v EnvironmentLook.sunRotation
expect EnvironmentLook.sun.rotation == ${v}
expect EnvironmentLook.sun.rotation != ${desertAngles}
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
expect EnvironmentManager.ForestEnv.active == true
let v EnvironmentLook.skyColor
expect Camera.background == ${v}
let v EnvironmentLook.sunColor
expect Light.color == ${v}
let v EnvironmentLook.sunRotation
expect EnvironmentLook.sun.rotation == ${v}
expect log lacks EnvironmentLook
