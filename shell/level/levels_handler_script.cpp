#include "shell/level/levels_handler_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

void LevelsHandlerScript::onEnable() {
  currentLevel = pk::Prefs::getInt(modeName + "Level", 1);
  const int i = currentLevel - 1;
  if (i < 0 || static_cast<std::size_t>(i) >= Levels.size() ||
      !Levels[static_cast<std::size_t>(i)]) {
    pk::Log::error("LevelsHandlerScript \"" + modeName + "\": no template for level " +
                   std::to_string(currentLevel) + " (it has " + std::to_string(Levels.size()) +
                   ")");
    return;
  }
  const pk::Object& level = *Levels[static_cast<std::size_t>(i)];
  NewLevel = pk::Engine::current()->instantiate(level, level.position(), level.rotation());
}

void LevelsHandlerScript::describe(pk::TypeBuilder<LevelsHandlerScript>& t) {
  t.field("currentLevel", &LevelsHandlerScript::currentLevel)
      .field("modeName", &LevelsHandlerScript::modeName)
      .field("Levels", &LevelsHandlerScript::Levels)
      .field("NewLevel", &LevelsHandlerScript::NewLevel);
}
