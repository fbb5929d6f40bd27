#pragma once
// PlayerInput: the one input a runner reads, whatever the device: the stick as a vector in the
// unit disc (x right, y forward) and the jump, crouch and action buttons, each held and pressed
// (held now, not in the previous frame). The live play controls (PlayControls, platform/ui)
// merge the keys, the gamepad and the on-screen controls into it once a frame; the runner's
// controller reads it here, below the UI.
#include <glm/glm.hpp>

namespace pk {

struct PlayerInput {
  glm::vec2 move{0.0f};
  bool jumpHeld = false, jumpPressed = false;
  bool crouchHeld = false, crouchPressed = false;
  bool actionHeld = false, actionPressed = false;

  // The input of the current frame (everything released while no controls are live).
  static const PlayerInput& current() { return current_; }
  static void publish(const PlayerInput& in) { current_ = in; }

 private:
  static PlayerInput current_;
};

inline PlayerInput PlayerInput::current_{};

}  // namespace pk
