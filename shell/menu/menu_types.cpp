/*
 * Adds the menu's components to the given registry, each under a text name equal to its class
 * name.
 */
#include "shell/menu/menu_types.h"

#include "shell/menu/app_controller_gp.h"
#include "shell/menu/main_menu_script.h"
#include "shell/menu/scene_switch_gp.h"

namespace pk {

void registerMenuTypes(Registry& r) {
  r.add<SceneSwitch_GP>("SceneSwitch_GP");
  r.add<AppController_GP>("AppController_GP");
  r.add<MainMenuScript>("MainMenuScript");
}

}  // namespace pk
