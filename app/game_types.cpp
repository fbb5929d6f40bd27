#include "app/game_types.h"

#include "platform/core/scene_link.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/ui_types.h"
#include "shell/menu/shell_types.h"
#include "shell/progress/progress_types.h"
#include "shell/selection/selection_types.h"

namespace pk {

void registerGameTypes() {
  registerEngineTypes();
  registerUiTypes();
  registerGraphicsTypes();
  registerProgressTypes();
  registerShellTypes();
  registerSelectionTypes();
}

}  // namespace pk
