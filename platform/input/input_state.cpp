/*
 * Turns pointer, touch, key and gamepad events into the state of one frame, and derives the named
 * axes from it. The button and key feeders compare each report with what is held and set an edge
 * bit only on a change. beginFrame wipes edges and deltas but keeps what is held, so events fed
 * before it lose their edges. The move axes and the back key consult the active KeyBindings, and
 * the look axes the active LookSettings, at each read, so a changed setting applies at once.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/input/key_bindings.h"
#include "platform/input/look_settings.h"

namespace pk {

namespace {
// Indexed by Axis in both directions, so the order must follow the enum.
constexpr const char* kAxisNames[kAxisCount] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

// Opposite keys held together cancel to 0, while two keys of the same side still count as one:
// Left and A give -1, not -2.
float keyPair(const InputState& in, Key negA, Key negB, Key posA, Key posB) {
  float v = 0.0f;
  if (in.keyDown(negA) || in.keyDown(negB)) v -= 1.0f;
  if (in.keyDown(posA) || in.keyDown(posB)) v += 1.0f;
  return v;
}
}  // namespace

std::optional<Axis> axisFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAxisCount; ++i) {
    if (name == kAxisNames[i]) return static_cast<Axis>(i);
  }
  return std::nullopt;
}

const char* axisName(Axis axis) { return kAxisNames[static_cast<std::size_t>(axis)]; }

void InputState::beginFrame() {
  pointerPressed_.reset();
  pointerReleased_.reset();
  keysPressed_.reset();
  keysReleased_.reset();
  padPressed_.reset();
  delta_ = glm::vec2(0.0f);
  drag_ = glm::vec2(0.0f);
  scroll_ = 0.0f;
  focusLost_ = false;
  claimed_ = false;
  for (Touch& t : touches_) {
    if (t.released && !t.down) t = Touch{};  // lifted last frame: the slot is free again
    t.pressed = t.released = false;
    t.delta = glm::vec2(0.0f);
  }
}

// A finger lifted this frame still occupies its slot, so readers can see the release; the slot can
// be taken again only after the next beginFrame.
void InputState::touchDown(std::int64_t id, glm::vec2 position) {
  for (Touch& t : touches_)
    if (t.live() && t.id == id) return;  // already down
  for (Touch& t : touches_) {
    if (t.live()) continue;
    t = Touch{id, position, glm::vec2(0.0f), true, true, false};
    return;
  }
}

void InputState::touchMoved(std::int64_t id, glm::vec2 position) {
  for (Touch& t : touches_) {
    if (!t.down || t.id != id) continue;
    // Added up because several moves can arrive in one frame: from x 10 to 14 to 20 leaves a delta
    // of 10.
    t.delta += position - t.position;
    t.position = position;
    return;
  }
}

void InputState::touchUp(std::int64_t id, glm::vec2 position) {
  for (Touch& t : touches_) {
    if (!t.down || t.id != id) continue;
    // The stretch between the last move and the lift still counts as movement.
    t.delta += position - t.position;
    t.position = position;
    t.down = false;
    t.released = true;
    return;
  }
}

void InputState::pointerMoved(glm::vec2 position) {
  // The first position ever seen is a jump from nowhere, not a movement.
  if (havePointer_) {
    const glm::vec2 d = position - pointer_;
    delta_ += d;
    // The button's state at this moment decides, so the feeding order matters: a move fed before
    // the press adds to delta_ alone.
    if (pointerDown_[idx(PointerButton::Primary)]) drag_ += d;
  }
  havePointer_ = true;
  pointer_ = position;
}

void InputState::pointerMovedBy(glm::vec2 delta) {
  delta_ += delta;
  if (pointerDown_[idx(PointerButton::Primary)]) drag_ += delta;
}

void InputState::pointerButton(PointerButton button, bool down) {
  const std::size_t i = idx(button);
  // A repeated report makes no edge. A press and release within one frame set both edge bits and
  // leave the button up, so a quick click is still seen.
  if (down == pointerDown_[i]) return;
  pointerDown_[i] = down;
  (down ? pointerPressed_ : pointerReleased_)[i] = true;
}

void InputState::key(Key k, bool down) { keyScancode(static_cast<int>(k), down); }

void InputState::keyScancode(int scancode, bool down) {
  // Zero and negative codes are refused before the cast to unsigned; the bitset index below is
  // unchecked.
  if (scancode <= 0 || static_cast<std::size_t>(scancode) >= kKeyCount) return;
  const auto i = static_cast<std::size_t>(scancode);
  if (down == keysDown_[i]) return;  // key repeat is not a new press
  keysDown_[i] = down;
  (down ? keysPressed_ : keysReleased_)[i] = true;
  // Only a press changes the device, so letting go of a key after picking up the pad does not
  // switch it back.
  if (down) device_ = InputDevice::KeyboardMouse;
}

// Only the press edge is kept for the pad; a release just clears the held bit.
void InputState::gamepadButton(GamepadButton button, bool down) {
  const auto i = static_cast<std::size_t>(button);
  if (down == padDown_[i]) return;
  padDown_[i] = down;
  if (down) {
    padPressed_[i] = true;
    device_ = InputDevice::Gamepad;
  }
}

void InputState::gamepadStick(glm::vec2 leftStick) {
  stick_ = leftStick;
  // A resting stick reads a little off centre: only a push past the dead zone is the pad's use.
  if (std::fabs(leftStick.x) >= kStickDeadZone || std::fabs(leftStick.y) >= kStickDeadZone)
    device_ = InputDevice::Gamepad;
}

void InputState::gamepadRightStick(glm::vec2 rightStick) {
  rightStick_ = rightStick;
  if (glm::length(rightStick) >= kStickDeadZone) device_ = InputDevice::Gamepad;
}

glm::vec2 InputState::stickLookPixels(float seconds) const {
  // A radial dead zone, and the push measured from its edge: a slight tilt turns slowly instead
  // of jumping to a fifth of full speed, and a diagonal turns as fast as a straight push.
  const float length = glm::length(rightStick_);
  if (length < kStickDeadZone) return glm::vec2(0.0f);
  // With the stick at (0.6, 0), push is (0.6 - 0.2) / 0.8 = 0.5, so 0.1 seconds give 0.5 * 300 *
  // 0.1 = 15 pixels to the right. The cap matters for diagonals, whose length can exceed 1.
  const float push = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
  const glm::vec2 direction = rightStick_ / length;
  // The stick's y points up and pointer pixels run down, hence the sign change.
  return glm::vec2(direction.x, -direction.y) * (push * kStickLookPixelsPerSecond * seconds);
}

// Not clamped, unlike the move axes: a drag of 30 pixels at sensitivity 1 gives 3.
glm::vec2 InputState::lookAxes(glm::vec2 pixels) {
  const LookSettings& look = LookSettings::active();
  const float rate = kDragAxisPerPixel * look.sensitivity;
  return {pixels.x * rate, (look.invertY ? pixels.y : -pixels.y) * rate};
}

float InputState::axis(Axis a) const {
  // Applied to each direction separately and without rescaling: 0.19 reads as 0, but 0.2 reads as
  // 0.2.
  auto stick = [](float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; };
  switch (a) {
    case Axis::Horizontal: {
      const KeyBindings& keys = KeyBindings::active();
      float v = keyPair(*this, Key::Left, keys.key(KeyAction::Left), Key::Right,
                        keys.key(KeyAction::Right)) +
                stick(stick_.x);
      if (gamepadDown(GamepadButton::DpadLeft)) v -= 1.0f;
      if (gamepadDown(GamepadButton::DpadRight)) v += 1.0f;
      // Keys, stick and D-pad are summed first, so a held key plus a stick at 0.7 makes 1.7 and is
      // cut to 1, while opposing devices offset each other.
      return std::clamp(v, -1.0f, 1.0f);
    }
    case Axis::Vertical: {
      const KeyBindings& keys = KeyBindings::active();
      float v = keyPair(*this, Key::Down, keys.key(KeyAction::Back), Key::Up,
                        keys.key(KeyAction::Forward)) +
                stick(stick_.y);
      if (gamepadDown(GamepadButton::DpadDown)) v -= 1.0f;
      if (gamepadDown(GamepadButton::DpadUp)) v += 1.0f;
      return std::clamp(v, -1.0f, 1.0f);
    }
    case Axis::MouseX:
      return lookAxes(drag_).x;
    case Axis::MouseY:
      return lookAxes(drag_).y;
  }
  return 0.0f;
}

bool InputState::backPressed() const {
  return keyPressed(Key::Escape) || keyPressed(KeyBindings::active().key(KeyAction::Pause)) ||
         gamepadPressed(GamepadButton::East);
}

bool InputState::fullscreenToggle() const { return keyPressed(Key::F11); }

}  // namespace pk
