#pragma once
// ThirdPersonInput: hands the player's input (PlayerInput: keys, gamepad, on-screen controls, as
// the play controls merge them) to the controller on the same object. Each frame's update reads it;
// `movementInput` is the stick (x right, y forward, each -1..1), turned relative to
// `cameraTransform`'s yaw when one is set. A jump press becomes a buffered jump request; the action
// button starts the action of the zone the runner stands in.
#include <glm/glm.hpp>

#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/input/player_input.h"

namespace pk {

class ThirdPersonInput : public Component {
 public:
  Ref<ThirdPersonController> cc;
  Ref<Object> cameraTransform;
  glm::vec2 movementInput{0.0f};
  bool crouchHeld = false;

  void awake() override;
  void update() override;
  void onDisable() override;

  // The travel direction on the ground for the current input (length = stick magnitude).
  glm::vec3 worldDirection() const;

  static void describe(TypeBuilder<ThirdPersonInput>& t) {
    t.field("cc", &ThirdPersonInput::cc)
        .field("cameraTransform", &ThirdPersonInput::cameraTransform)
        .field("movementInput", &ThirdPersonInput::movementInput);
  }
};

}  // namespace pk
