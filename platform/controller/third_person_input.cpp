#include "platform/controller/third_person_input.h"

#include "platform/controller/third_person_controller.h"
#include "platform/core/object.h"

namespace pk {

void ThirdPersonInput::awake() {
  if (!cc) cc = object().getComponent<ThirdPersonController>();
}

void ThirdPersonInput::update() {
  const PlayerInput& in = PlayerInput::current();
  movementInput = in.move;
  crouchHeld = in.crouchHeld;
  ThirdPersonController* c = cc.get();
  if (!c) return;
  if (in.jumpPressed) c->requestJump();
  if (in.actionPressed) c->startAction();
}

// The controller keeps polling these fields, so a stick value left here would keep the runner
// walking.
void ThirdPersonInput::onDisable() {
  movementInput = glm::vec2(0.0f);
  crouchHeld = false;
}

glm::vec3 ThirdPersonInput::worldDirection() const {
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  if (const Object* cam = cameraTransform.get()) {
    const glm::vec3 f = cam->forward();
    const glm::vec3 flat{f.x, 0.0f, f.z};
    if (glm::length(flat) > 1e-4f) forward = glm::normalize(flat);
  }
  // The picture is the camera turned round (our objects look along +Z with +X to the viewer's
  // left), so the stick's right is the viewer's right: forward x up, not up x forward.
  const glm::vec3 right = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
  return right * movementInput.x + forward * movementInput.y;
}

}  // namespace pk
