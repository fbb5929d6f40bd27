#include "shell/level/environment_manager.h"

#include "shell/selection/level_selection_script.h"

void EnvironmentManager::start() {
  modeName = LevelSelectionScript::currentModeName;
  pk::Ref<pk::Object>* env = nullptr;
  if (modeName == "forest")
    env = &ForestEnv;
  else if (modeName == "desert")
    env = &DesertEnv;
  else if (modeName == "warehouse")
    env = &warehouseEnv;
  if (env && *env) (*env)->setActive(true);
}

void EnvironmentManager::describe(pk::TypeBuilder<EnvironmentManager>& t) {
  t.field("ForestEnv", &EnvironmentManager::ForestEnv)
      .field("DesertEnv", &EnvironmentManager::DesertEnv)
      .field("warehouseEnv", &EnvironmentManager::warehouseEnv)
      .field("modeName", &EnvironmentManager::modeName);
}
