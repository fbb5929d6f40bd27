#pragma once
// HoldButton: an on-screen button that counts while it is held (jump, crouch, action), unlike a
// Button's tap. A DragArea on the same object binds Press on the pointer going down and Release
// on it coming up; the controls that read it tell a new press from a held one.
#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class HoldButton : public Component {
 public:
  bool held = false;
  // A direction button of the d-pad and arrow layouts: the way it runs the runner while held
  // (x right, y forward); zero for the others.
  glm::vec2 move{0.0f};

  void Press() {
    if (isActiveAndEnabled()) held = true;
  }
  void Release() { held = false; }

  void onDisable() override { held = false; }

  static void describe(TypeBuilder<HoldButton>& t) {
    t.field("held", &HoldButton::held)
        .field("move", &HoldButton::move)
        .op("Press", &HoldButton::Press)
        .op("Release", &HoldButton::Release);
  }
};

}  // namespace pk
