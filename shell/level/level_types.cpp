/*
 * Adds the level scene's components to the given registry, each under a text name equal to its
 * class name.
 */
#include "shell/level/level_types.h"

#include "shell/level/character_manager.h"
#include "shell/level/environment_look.h"
#include "shell/level/environment_manager.h"
#include "shell/level/levels_handler_script.h"

namespace pk {

void registerLevelTypes(Registry& r) {
  r.add<CharacterManager>("CharacterManager");
  r.add<EnvironmentLook>("EnvironmentLook");
  r.add<EnvironmentManager>("EnvironmentManager");
  r.add<LevelsHandlerScript>("LevelsHandlerScript");
}

}  // namespace pk
