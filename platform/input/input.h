#pragma once
// The player's input as game code reads it: named axes and keys of the current frame. The
// windowed loop installs the state it pumps; headless runs read a neutral state (no keys held,
// axes at 0) unless a test installs its own.
#include "platform/input/input_state.h"

namespace pk {

class Input {
 public:
  static void install(const InputState* state) { current() = state ? state : &neutral(); }
  static float axis(Axis a) { return current()->axis(a); }
  static bool keyDown(Key k) { return current()->keyDown(k); }
  static bool keyPressed(Key k) { return current()->keyPressed(k); }
  static bool pointerDown() { return current()->pointerDown(); }
  static bool gamepadDown(GamepadButton b) { return current()->gamepadDown(b); }
  static bool gamepadPressed(GamepadButton b) { return current()->gamepadPressed(b); }
  // The whole frame's state (pointer movement and edges, key releases).
  static const InputState& state() { return *current(); }

 private:
  static const InputState& neutral() {
    static const InputState none;
    return none;
  }
  static const InputState*& current() {
    static const InputState* state = &neutral();
    return state;
  }
};

}  // namespace pk
