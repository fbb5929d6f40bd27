/*
 * Turns the current mode's name into one environment root and shows it. The name is copied from
 * the level selection's static, so it has to be set before this component starts.
 */
#include "shell/level/environment_manager.h"

#include "shell/common/screen_parts.h"
#include "shell/progress/game_modes.h"
#include "shell/selection/level_selection_script.h"

void EnvironmentManager::start() {
  modeName = LevelSelectionScript::currentModeName;
  const GameMode* mode = findGameMode(modeName);
  // An unknown name gives a null mode and is treated like `None`: no root is shown, and none is
  // hidden either.
  switch (mode ? mode->environment : ModeEnvironment::None) {
    case ModeEnvironment::Forest:
      screen::show(ForestEnv, true);
      break;
    case ModeEnvironment::Desert:
      screen::show(DesertEnv, true);
      break;
    case ModeEnvironment::Warehouse:
      screen::show(warehouseEnv, true);
      break;
    case ModeEnvironment::None:
      break;
  }
}

void EnvironmentManager::describe(pk::TypeBuilder<EnvironmentManager>& t) {
  t.field("ForestEnv", &EnvironmentManager::ForestEnv)
      .field("DesertEnv", &EnvironmentManager::DesertEnv)
      .field("warehouseEnv", &EnvironmentManager::warehouseEnv)
      .field("modeName", &EnvironmentManager::modeName);
}
