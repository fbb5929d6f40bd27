#pragma once
// Joystick: the on-screen stick. The pointer goes down anywhere in its area (a DragArea on the
// same object binds BeginDrag / Drag / EndDrag), the knob follows the drag from that point up
// to `radius` reference pixels, and `value` reads the knob's offset as a vector in the unit
// disc (x right, y up). Letting go, or disabling the joystick, puts the knob back and the value
// to zero; a disabled joystick ignores drags. A move that holds it (PausableInput) disables it.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/input/pausable_input.h"

namespace pk {

class Joystick : public PausableInput {
 public:
  float radius = 80.0f;   // knob travel in reference pixels
  Ref<Object> knob;       // moved with the drag (its local position)
  glm::vec2 value{0.0f};  // -1..1 on each axis, within the unit disc
  bool dragging = false;

  void BeginDrag();
  void Drag(glm::vec2 movement);  // reference pixels, y down (the drag area's delta)
  void EndDrag();
  // The drag area's delta is read by the binding with no argument of its own.
  void DragFromArea();

  void onDisable() override { EndDrag(); }

  static void describe(TypeBuilder<Joystick>& t) {
    t.field("radius", &Joystick::radius)
        .field("knob", &Joystick::knob)
        .field("value", &Joystick::value)
        .field("dragging", &Joystick::dragging)
        .op("BeginDrag", &Joystick::BeginDrag)
        .op("Drag", &Joystick::Drag)
        .op("DragFromArea", &Joystick::DragFromArea)
        .op("EndDrag", &Joystick::EndDrag);
  }

 private:
  void placeKnob();
  glm::vec2 offset_{0.0f};  // the drag since it began, reference pixels, y down
  glm::vec3 knobHome_{0.0f};
  bool knobHomeKnown_ = false;
};

}  // namespace pk
