/*
 * Gates a tap, then runs the bindings, ignoring their results.
 */
#include "platform/ui/button.h"

namespace pk {

bool Button::click() {
  if (!canBeClicked()) return false;
  invokeAll(onClick);
  return true;
}

}  // namespace pk
