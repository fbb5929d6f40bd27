#include "platform/ui/play_controls.h"

#include <cmath>

#include "platform/input/input.h"

namespace pk {
namespace {

bool held(const Ref<HoldButton>& b) { return b && b->held && b->isActiveAndEnabled(); }

}  // namespace

void PlayControls::update() {
  PlayerInput in;
  if (joystick && joystick->dragging && joystick->isActiveAndEnabled()) {
    in.move = joystick->value;
  } else {
    in.move = glm::vec2(Input::axis(Axis::Horizontal), Input::axis(Axis::Vertical));
  }
  const float len = std::sqrt(in.move.x * in.move.x + in.move.y * in.move.y);
  if (len > 1.0f) in.move /= len;  // a diagonal on keys is as fast as straight ahead

  in.jumpHeld =
      held(jumpButton) || Input::keyDown(Key::Space) || Input::gamepadDown(GamepadButton::South);
  in.crouchHeld = held(crouchButton) || Input::keyDown(Key::C) || Input::keyDown(Key::LeftCtrl) ||
                  Input::keyDown(Key::RightCtrl) || Input::gamepadDown(GamepadButton::North);
  in.actionHeld =
      held(actionButton) || Input::keyDown(Key::E) || Input::gamepadDown(GamepadButton::West);
  const PlayerInput& last = PlayerInput::current();
  in.jumpPressed = in.jumpHeld && !last.jumpHeld;
  in.crouchPressed = in.crouchHeld && !last.crouchHeld;
  in.actionPressed = in.actionHeld && !last.actionHeld;
  PlayerInput::publish(in);

  if (Input::gamepadPressed(GamepadButton::Start)) invokeAll(onPause);
}

void PlayControls::onDisable() { PlayerInput::publish(PlayerInput{}); }

}  // namespace pk
