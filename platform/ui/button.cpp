/*
 * Clickability is tested once, before clicked() listeners run and then onClick.
 */
#include "platform/ui/button.h"

namespace pk {

bool Button::click() {
  if (!canBeClicked()) return false;
  clicked().emit(*this);
  invokeAll(onClick);
  return true;
}

}  // namespace pk
