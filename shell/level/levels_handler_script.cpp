/*
 * Reads which level of `modeName` is to be played and instantiates its template at the template's
 * own position and rotation, keeping the copy in `NewLevel`.
 */
#include "shell/level/levels_handler_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/store_keys.h"

void LevelsHandlerScript::onEnable() {
  currentLevel =
      pk::Prefs::getInt(store_keys::modeLevel(modeName), store_keys::kModeLevelInSpawner);
  // Levels count from 1, so level 4 uses `Levels[3]`. Widening before the subtraction keeps the
  // smallest int from overflowing.
  const pk::Object* template_ = screen::at(Levels, static_cast<long long>(currentLevel) - 1);
  if (!template_) {
    pk::Log::error("LevelsHandlerScript \"" + modeName + "\": no template for level " +
                   std::to_string(currentLevel) + " (it has " + std::to_string(Levels.size()) +
                   ")");
    return;
  }
  const pk::Object& level = *template_;
  NewLevel = pk::Engine::current()->instantiate(level, level.position(), level.rotation());
}

void LevelsHandlerScript::describe(pk::TypeBuilder<LevelsHandlerScript>& t) {
  t.field("currentLevel", &LevelsHandlerScript::currentLevel)
      .field("modeName", &LevelsHandlerScript::modeName)
      .field("Levels", &LevelsHandlerScript::Levels)
      .field("NewLevel", &LevelsHandlerScript::NewLevel);
}
