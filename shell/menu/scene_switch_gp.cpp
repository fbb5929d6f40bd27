/*
 * Starting queues `SwitchScene` by its text name; that call loads the menu.
 */
#include "shell/menu/scene_switch_gp.h"

#include "shell/common/scene_flow.h"

void SceneSwitch_GP::start() { invoke("SwitchScene", static_cast<float>(time)); }

void SceneSwitch_GP::SwitchScene() { scene_flow::load(scene_flow::kMainMenu); }
