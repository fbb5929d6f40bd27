/*
 * Turns anchors, pivot, position and size into a box: layoutBox climbs to the nearest Canvas or
 * the root, then boxIn places each element inside its parent's box on the way back.
 */
#include "platform/ui/ui_rect.h"

#include "platform/ui/canvas.h"

namespace pk {

UiBox UiRect::boxIn(const UiBox& parent) const {
  const glm::vec2 psize = parent.size();
  const glm::vec2 amin = parent.min + anchorMin * psize;
  const glm::vec2 amax = parent.min + anchorMax * psize;
  // In a 1280 wide parent, anchors 0 and 1 with size -40 give 1240; equal anchors give just the
  // size.
  const glm::vec2 boxSize = (amax - amin) + size;
  const glm::vec2 pivotAt = amin + (amax - amin) * pivot + position;
  UiBox b;
  b.min = pivotAt - boxSize * pivot;
  b.max = b.min + boxSize;
  return b;
}

UiBox layoutBox(const Object& object, glm::vec2 canvasSize) {
  UiBox parent;
  if (object.parent() && !object.getComponent<Canvas>())
    parent = layoutBox(*object.parent(), canvasSize);
  else
    parent = UiBox{glm::vec2(0.0f), canvasSize};
  // A canvas takes the full canvasSize, even if it also has a UiRect.
  if (object.getComponent<Canvas>()) return parent;
  if (const UiRect* r = object.getComponent<UiRect>()) return r->boxIn(parent);
  return parent;
}

}  // namespace pk
