/*
 * Adds the engine's two own components to the registry under the names given here.
 */
#include "platform/core/core_types.h"

#include "platform/core/companion_scenes.h"
#include "platform/core/scene_link.h"

namespace pk {

void registerCoreTypes(Registry& registry) {
  registry.add<SceneLink>("SceneLink");
  registry.add<CompanionScenes>("CompanionScenes");
}

}  // namespace pk
