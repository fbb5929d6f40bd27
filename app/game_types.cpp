#include "app/game_types.h"

#include "platform/ui/ui_types.h"

namespace pk {

void registerGameTypes() {
  registerUiTypes();
}

}  // namespace pk
