/*
 * Turns pointer drags into a stick vector: the drag methods change offset_, and placeKnob clamps
 * it, derives value and moves the knob.
 */
#include "platform/ui/joystick.h"

#include <cmath>

#include "platform/ui/drag_area.h"
#include "platform/ui/ui_rect.h"

namespace pk {

void Joystick::BeginDrag() {
  if (!isActiveAndEnabled()) return;
  dragging = true;
  offset_ = glm::vec2(0.0f);
  placeKnob();
}

void Joystick::Drag(glm::vec2 movement) {
  if (!dragging || !isActiveAndEnabled()) return;
  if (!std::isfinite(movement.x) || !std::isfinite(movement.y)) return;
  offset_ += movement;
  placeKnob();
}

void Joystick::DragFromArea() {
  if (const DragArea* area = getComponent<DragArea>()) Drag(area->delta);
}

void Joystick::EndDrag() {
  dragging = false;
  offset_ = glm::vec2(0.0f);
  placeKnob();
}

void Joystick::placeKnob() {
  // The floor of 1 keeps the divisions by r away from zero.
  const float r = radius > 1.0f ? radius : 1.0f;
  glm::vec2 o = offset_;
  const float len = std::sqrt(o.x * o.x + o.y * o.y);
  // With r = 80, a drag of (120, -160) has length 200 and shrinks to (48, -64), giving value (0.6,
  // 0.8).
  if (len > r) o *= r / len;
  // Keep the accumulated drag on the rim, so turning back moves the knob at once.
  if (len > r) offset_ = o;
  value = glm::vec2(o.x / r, -o.y / r);
  if (!knob) return;
  auto* rect = knob->getComponent<UiRect>();
  if (!rect) return;
  // Read once, before the first move, so later placements start from the resting position.
  if (!knobHomeKnown_) {
    knobHome_ = glm::vec3(rect->position, 0.0f);
    knobHomeKnown_ = true;
  }
  rect->position = glm::vec2(knobHome_) + o;
}

}  // namespace pk
