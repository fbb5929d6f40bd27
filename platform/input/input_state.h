#pragma once
// What the player is doing this frame: pointer (mouse or first touch), keys, gamepad and the
// named axes the game reads. The window pumps events into it; tests and the automation console
// can feed it directly. Knows nothing about SDL.
#include <array>
#include <bitset>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace pk {

// Key codes share their numbering with the USB HID usage table (which SDL scancodes follow), so
// any scancode below kKeyCount can be used as a Key.
enum class Key : std::uint16_t {
  A = 4,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num1 = 30,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Num0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  F1 = 58,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
};
inline constexpr std::size_t kKeyCount = 512;

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };
inline constexpr std::size_t kPointerButtonCount = 3;

enum class GamepadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight
};
inline constexpr std::size_t kGamepadButtonCount = 10;

// What drove the game last: the on-screen controls are for touch, and hide once another device
// takes over.
enum class InputDevice : std::uint8_t { None, Touch, KeyboardMouse, Gamepad };

// Named axes are resolved to this enum once (when data is loaded), never looked up per frame.
enum class Axis : std::uint8_t { Horizontal, Vertical, MouseX, MouseY };
inline constexpr std::size_t kAxisCount = 4;

// "Horizontal", "Vertical", "Mouse X", "Mouse Y"; nothing for an unknown name.
std::optional<Axis> axisFromName(std::string_view name);
const char* axisName(Axis axis);

// A finger on a touch screen besides the one that drives the pointer (run with the joystick and
// press Jump at once). Positions are window pixels, as the pointer's.
struct Touch {
  std::int64_t id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement this frame
  bool down = false;      // on the screen now
  bool pressed = false;   // came down this frame
  bool released = false;  // lifted this frame
  bool live() const { return down || released; }
};

class InputState {
 public:
  // Drag deltas become "Mouse X/Y" axis values at this many units per pixel.
  static constexpr float kDragAxisPerPixel = 0.1f;
  // Stick values inside this radius read as zero (worn sticks drift).
  static constexpr float kStickDeadZone = 0.2f;
  // The right stick held fully over turns a camera as a drag of this many pixels a second would.
  static constexpr float kStickLookPixelsPerSecond = 300.0f;

  // Clears the per-frame edges (pressed/released, deltas, one-shot requests). Call once at the
  // start of each frame, before pumping events.
  void beginFrame();

  // ---- feeding (from the window's event pump, tests or automation)
  void pointerMoved(glm::vec2 position);
  // A movement while the window holds the pointer in place (a camera drag): it counts as the
  // pointer's movement and drag, and the position stays where the drag began.
  void pointerMovedBy(glm::vec2 delta);
  void pointerButton(PointerButton button, bool down);
  void key(Key key, bool down);
  void keyScancode(int scancode, bool down);  // out-of-range scancodes are ignored
  void gamepadButton(GamepadButton button, bool down);
  void gamepadStick(glm::vec2 leftStick);        // x right, y up, each -1..1
  void gamepadRightStick(glm::vec2 rightStick);  // the look stick; x right, y up, each -1..1
  void requestQuit() { quit_ = true; }
  // The pointer events just fed came from a finger (the window says so after feeding them).
  void touched() {
    device_ = InputDevice::Touch;
    pointerByFinger_ = true;
  }
  // A mouse button or a mouse motion (not a finger's): the desktop's own pointer.
  void mouseUsed() {
    device_ = InputDevice::KeyboardMouse;
    pointerByFinger_ = false;
  }
  // The window lost the input focus or was minimised (true), or got it back (false).
  void windowFocusLost(bool lost) {
    if (lost && !unfocused_) focusLost_ = true;
    unfocused_ = lost;
  }
  // The UI took this frame's pointer (a press on a button, slider, drag area or blocking panel,
  // held or let go): game controls that read the bare pointer leave it alone.
  void claimPointer() { claimed_ = true; }
  void scrolled(float amount) { scroll_ += amount; }
  // Further fingers (the first one is the pointer). A finger beyond kMaxTouches is ignored, as
  // are moves and lifts of fingers that never came down.
  static constexpr std::size_t kMaxTouches = 4;
  void touchDown(std::int64_t id, glm::vec2 position);
  void touchMoved(std::int64_t id, glm::vec2 position);
  void touchUp(std::int64_t id, glm::vec2 position);

  // ---- reading
  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerDown(PointerButton b = PointerButton::Primary) const { return pointerDown_[idx(b)]; }
  bool pointerPressed(PointerButton b = PointerButton::Primary) const {
    return pointerPressed_[idx(b)];
  }
  bool pointerReleased(PointerButton b = PointerButton::Primary) const {
    return pointerReleased_[idx(b)];
  }
  // Pointer movement this frame, and the part of it made while the primary button was held.
  glm::vec2 pointerDelta() const { return delta_; }
  glm::vec2 dragDelta() const { return drag_; }
  bool pointerClaimed() const { return claimed_; }
  float scrollDelta() const { return scroll_; }
  // The further fingers by slot; a slot keeps its finger from down to up (read live()).
  const std::array<Touch, kMaxTouches>& touches() const { return touches_; }

  bool keyDown(Key k) const { return keysDown_[static_cast<std::size_t>(k)]; }
  bool keyPressed(Key k) const { return keysPressed_[static_cast<std::size_t>(k)]; }
  bool keyReleased(Key k) const { return keysReleased_[static_cast<std::size_t>(k)]; }
  bool gamepadDown(GamepadButton b) const { return padDown_[static_cast<std::size_t>(b)]; }
  bool gamepadPressed(GamepadButton b) const { return padPressed_[static_cast<std::size_t>(b)]; }

  // Horizontal/Vertical: -1..1 from the arrows, the bound move keys (WASD unless rebound) and the
  // left stick (up is positive).
  // Mouse X/Y: drag delta this frame times kDragAxisPerPixel and the player's look sensitivity
  // (up is positive, or down with an inverted look).
  float axis(Axis axis) const;

  // The right stick as the pointer movement it stands for over `seconds` (x right, y down, as
  // pointer pixels): nothing inside the dead zone, then rising smoothly from its edge.
  glm::vec2 stickLookPixels(float seconds) const;
  // A pointer movement in pixels as "Mouse X/Y" values: times kDragAxisPerPixel and the player's
  // look sensitivity, up positive (or down, with an inverted look).
  static glm::vec2 lookAxes(glm::vec2 pixels);

  // Escape (always: the phone's back key), the bound pause key or the pad's east, this frame.
  bool backPressed() const;
  bool fullscreenToggle() const;                // F11, this frame
  bool quitRequested() const { return quit_; }  // sticky: the window was asked to close
  InputDevice lastDevice() const { return device_; }
  // The pointer is a finger's (its last events came from a touch screen, not the mouse). Unlike
  // lastDevice(), a key pressed meanwhile leaves this as it is: the pointer is still the finger.
  bool pointerByFinger() const { return pointerByFinger_; }
  bool focusLost() const { return focusLost_; }  // this frame
  bool unfocused() const { return unfocused_; }

 private:
  static std::size_t idx(PointerButton b) { return static_cast<std::size_t>(b); }

  glm::vec2 pointer_{0.0f};
  glm::vec2 delta_{0.0f};
  glm::vec2 drag_{0.0f};
  glm::vec2 stick_{0.0f};
  glm::vec2 rightStick_{0.0f};
  float scroll_ = 0.0f;
  bool havePointer_ = false;
  bool quit_ = false;
  bool claimed_ = false;
  bool focusLost_ = false, unfocused_ = false;
  InputDevice device_ = InputDevice::None;
  bool pointerByFinger_ = false;
  std::bitset<kPointerButtonCount> pointerDown_, pointerPressed_, pointerReleased_;
  std::bitset<kKeyCount> keysDown_, keysPressed_, keysReleased_;
  std::bitset<kGamepadButtonCount> padDown_, padPressed_;
  std::array<Touch, kMaxTouches> touches_{};
};

}  // namespace pk
