#include "play/range_aim.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/input/look_settings.h"
#include "play/game_play_script.h"
#include "play/shooting_handler.h"

void RangeAim::start() {
  if (camera) {
    const glm::quat q = camera->localRotation();
    base_ = glm::degrees(glm::eulerAngles(q));
    cameraHome_ = camera->localPosition();
  }
  if (body) {
    bodyHome_ = body->localPosition();
    bodyTurn_ = body->localRotation();
  }
}

void RangeAim::Turn(glm::vec2 pixels) {
  // Our objects look along +Z with +X to the viewer's left: a move right turns to -X.
  // The player's look: a sensitivity on top of the range's own, and up and down swapped.
  const pk::LookSettings& look = pk::LookSettings::active();
  const float rate = sensitivity * look.sensitivity;
  yaw = std::clamp(yaw - pixels.x * rate, -yawLimit, yawLimit);
  pitch = std::clamp(pitch + (look.invertY ? -pixels.y : pixels.y) * rate, -pitchLimit, pitchLimit);
  apply();
}

void RangeAim::apply() {
  if (camera) camera->setLocalEulerAngles(base_ + glm::vec3(pitch, yaw, 0.0f));
  if (body && camera) {
    // The camera's own turn by the yaw alone (its Euler angles put the yaw under its tilt), so
    // she turns exactly as the pistol does; the pitch only raises and lowers it in her hands.
    const glm::quat turn = glm::quat(glm::radians(base_ + glm::vec3(0.0f, yaw, 0.0f))) *
                           glm::inverse(glm::quat(glm::radians(base_)));
    body->setLocalPosition(cameraHome_ + turn * (bodyHome_ - cameraHome_));
    body->setLocalRotation(turn * bodyTurn_);
  }
}

void RangeAim::update() {
  const bool live =
      GamePlayScript::GameStart && !GamePlayScript::GameComplete && pk::Time::timeScale() > 0.0f;
  shootingHandler* h = shootingHandler::instance.get();
  if (!live || !h) {
    if (fireHeld_ && h) h->Shoot(false);
    fireHeld_ = false;
    return;
  }
  const pk::InputState& in = pk::Input::state();
  // A press or drag that the UI took (the pause button, the fire button, any dialog) neither
  // fires nor turns. A finger put down lands where it lands: only its movement after touching
  // turns the aim, not the jump from where the last one lifted.
  const bool mine = !in.pointerClaimed();
  const glm::vec2 d = !mine                 ? glm::vec2(0.0f)
                      : in.pointerPressed() ? in.dragDelta()
                                            : in.pointerDelta();
  if (d.x != 0.0f || d.y != 0.0f) Turn(d);
  // The gamepad's right stick aims as a steady pointer movement while held.
  const glm::vec2 stick = in.stickLookPixels(pk::Time::deltaTime());
  if (stick != glm::vec2(0.0f)) Turn(stick);
  const bool screenButton = fireButton && fireButton->held;
  // A click on open ground fires; a finger there only aims (the fire button fires), or every
  // aim adjustment on a touch screen would cost a bullet.
  const bool groundFires = mine && !in.pointerByFinger();
  const bool pressed = (groundFires && in.pointerPressed()) ||
                       in.keyPressed(pk::KeyBindings::active().key(pk::KeyAction::Jump)) ||
                       (screenButton && !wasHeld_);
  const bool released = (groundFires && in.pointerReleased()) ||
                        in.keyReleased(pk::KeyBindings::active().key(pk::KeyAction::Jump)) ||
                        (!screenButton && wasHeld_);
  wasHeld_ = screenButton;
  if (pressed) {
    fireHeld_ = true;
    h->Shoot(true);
  } else if (released && fireHeld_) {
    fireHeld_ = false;
    h->Shoot(false);
  }
}

void RangeAim::describe(pk::TypeBuilder<RangeAim>& t) {
  t.field("camera", &RangeAim::camera)
      .field("body", &RangeAim::body)
      .field("fireButton", &RangeAim::fireButton)
      .field("sensitivity", &RangeAim::sensitivity)
      .field("yawLimit", &RangeAim::yawLimit)
      .field("pitchLimit", &RangeAim::pitchLimit)
      .field("yaw", &RangeAim::yaw)
      .field("pitch", &RangeAim::pitch)
      .op("Turn", &RangeAim::Turn);
}
