#include "app/game_types.h"

#include "platform/ui/ui_types.h"
#include "shell/progress/progress_types.h"

namespace pk {

void registerGameTypes() {
  registerUiTypes();
  registerProgressTypes();
}

}  // namespace pk
