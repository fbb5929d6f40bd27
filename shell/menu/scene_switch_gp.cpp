#include "shell/menu/scene_switch_gp.h"

#include <algorithm>

#include "platform/app/application.h"
#include "shell/common/scene_flow.h"

void SceneSwitch_GP::start() {
  // What the player already saw of this scene's picture while the game loaded (a browser page)
  // counts toward the wait; elsewhere that is nothing and the wait is `time` seconds.
  const float wait = static_cast<float>(time);
  const float seen =
      std::clamp(pk::Application::takeStartPictureSeen(), 0.0f, std::max(wait, 0.0f));
  invoke("SwitchScene", wait - seen);
}

void SceneSwitch_GP::SwitchScene() { scene_flow::load(scene_flow::kMainMenu); }
