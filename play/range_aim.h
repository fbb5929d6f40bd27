#pragma once
// RangeAim: the range's aiming and fire controls in the window. Mouse movement, a touch drag or
// the gamepad's right stick turns the camera (and with it the pistol's startPoint, a child at the
// camera's centre, so the shot goes where the crosshair in the middle of the screen points), within
// limits around the way the range faces. The left button on open ground, the jump key (Space) or
// the on-screen fire button call shootingHandler.Shoot(true) on press and Shoot(false) on release;
// a finger on open ground only aims. Idle before
// the level starts, after it ends and while paused. `body` (the shooter's carrier, a sibling of
// the camera) turns with the aim's yaw about the camera's place, so the shooter keeps the pistol,
// which the camera carries, in her hands.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/hold_button.h"

class RangeAim : public pk::Component {
 public:
  pk::Ref<pk::Object> camera;
  pk::Ref<pk::Object> body;
  pk::Ref<pk::HoldButton> fireButton;
  float sensitivity = 0.12f;  // degrees per pixel of pointer movement
  float yawLimit = 32.0f;     // degrees either side of the start
  float pitchLimit = 18.0f;

  float yaw = 0.0f;  // current aim, degrees from the start
  float pitch = 0.0f;

  void start() override;
  void update() override;

  // Turns the aim by a pointer movement of `pixels` (x right, y down).
  void Turn(glm::vec2 pixels);

  static void describe(pk::TypeBuilder<RangeAim>& t);

 private:
  void apply();
  glm::vec3 base_{0.0f};
  glm::vec3 cameraHome_{0.0f};
  glm::vec3 bodyHome_{0.0f};
  glm::quat bodyTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  bool fireHeld_ = false;
  bool wasHeld_ = false;
};
