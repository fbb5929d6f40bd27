/*
 * Asks the scene manager for the named scene, or logs a warning when no name is set.
 */
#include "platform/core/scene_link.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pk {

void SceneLink::Load() {
  if (sceneName.empty()) {
    Log::warning("SceneLink on \"" + object().path() + "\": no scene to load");
    return;
  }
  Engine::current()->scenes().loadScene(sceneName);
}

}  // namespace pk
