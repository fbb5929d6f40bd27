/*
 * Updates the drag state before running the bindings, so their operations read the current delta
 * and flag.
 */
#include "platform/ui/drag_area.h"

namespace pk {

void DragArea::beginDrag() {
  dragging = true;
  delta = glm::vec2(0.0f);
  invokeAll(onBeginDrag);
}
void DragArea::drag(glm::vec2 movement) {
  delta = movement;
  invokeAll(onDrag);
}
void DragArea::endDrag() {
  dragging = false;
  delta = glm::vec2(0.0f);
  invokeAll(onEndDrag);
}

}  // namespace pk
