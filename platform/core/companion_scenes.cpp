/*
 * On waking, additively loads each listed scene not yet loaded; without a current engine it does
 * nothing.
 */
#include "platform/core/companion_scenes.h"

#include "platform/core/engine.h"

namespace pk {

void CompanionScenes::awake() {
  Engine* engine = Engine::current();
  if (!engine) return;
  SceneManager& scenes = engine->scenes();
  for (const std::string& name : sceneNames)
    if (!scenes.findLoaded(name)) scenes.loadNow(name, true);
}

}  // namespace pk
