#include "shell/menu/scene_switch_gp.h"

#include "platform/core/engine.h"

void SceneSwitch_GP::start() { invoke("SwitchScene", static_cast<float>(time)); }

void SceneSwitch_GP::SwitchScene() { pk::Engine::current()->scenes().loadScene("MainMenu"); }
