#include "platform/ui/play_controls.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/input/key_names.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace pk {
namespace {

bool held(const Ref<HoldButton>& b) { return b && b->held && b->isActiveAndEnabled(); }

// The action cue's text while a gamepad drives: its west face button.
constexpr int kPadCue = 1 << 16;

}  // namespace

bool PlayControls::wantTouchShown() const {
  switch (touchMode_) {
    case TouchControlsMode::Always:
      return true;
    case TouchControlsMode::Never:
      return false;
    case TouchControlsMode::Automatic:
      break;
  }
  return Input::state().lastDevice() == InputDevice::Touch;
}

void PlayControls::showTouchControls(bool shown) {
  touchShown = shown;
  touchApplied_ = true;
  if (shown) {
    for (const Ref<Component>& c : hiddenParts_)
      if (c) c->setEnabled(true);
    hiddenParts_.clear();
    return;
  }
  // The touch controls are the joysticks and hold buttons under this object (whatever layout
  // shows some of them); the rest under it, the pause button say, stays for every player. Only
  // parts that are on now are turned off, so showing again leaves off what was off.
  std::vector<std::pair<Object*, bool>> pending;  // an object, and whether it is a touch control's
  for (std::size_t i = 0; i < object().childCount(); ++i)
    pending.emplace_back(object().child(i), false);
  while (!pending.empty()) {
    auto [o, inControl] = pending.back();
    pending.pop_back();
    if (o == actionKeyCue.get()) continue;  // the cue is what shows instead
    inControl = inControl || o->getComponent<Joystick>() || o->getComponent<HoldButton>();
    for (const auto& c : o->components()) {
      Component* part = c.get();
      const bool drawnOrTouched = dynamic_cast<Image*>(part) || dynamic_cast<Text*>(part) ||
                                  dynamic_cast<Button*>(part) || dynamic_cast<DragArea*>(part) ||
                                  dynamic_cast<Slider*>(part);
      if (inControl && drawnOrTouched && part->enabled()) {
        part->setEnabled(false);
        hiddenParts_.emplace_back(part);
      }
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) pending.emplace_back(o->child(i), inControl);
  }
}

void PlayControls::showKeyCue() {
  Object* cue = actionKeyCue.get();
  if (!cue) return;
  if (cue->activeSelf() == touchShown) cue->setActive(!touchShown);
  if (touchShown || !actionKeyText) return;
  const bool pad = Input::state().lastDevice() == InputDevice::Gamepad;
  const Key key = KeyBindings::active().key(KeyAction::Action);
  const int named = pad ? kPadCue : static_cast<int>(key);
  if (named == cueNamed_) return;
  cueNamed_ = named;
  actionKeyText->text = pad ? std::string("X") : std::string(keyName(key));
}

void PlayControls::awake() {
  showTouchControls(wantTouchShown());
  showKeyCue();
}

void PlayControls::update() {
  if (const bool want = wantTouchShown(); want != touchShown || !touchApplied_)
    showTouchControls(want);
  showKeyCue();
  PlayerInput in;
  if (joystick && joystick->dragging && joystick->isActiveAndEnabled()) {
    in.move = joystick->value;
  } else {
    for (const Ref<HoldButton>& b : moveButtons)
      if (held(b)) in.move += b->move;
    if (in.move == glm::vec2(0.0f))
      in.move = glm::vec2(Input::axis(Axis::Horizontal), Input::axis(Axis::Vertical));
  }
  const float len = std::sqrt(in.move.x * in.move.x + in.move.y * in.move.y);
  if (len > 1.0f) in.move /= len;  // a diagonal on keys is as fast as straight ahead

  const KeyBindings& keys = KeyBindings::active();
  in.jumpHeld = held(jumpButton) || Input::keyDown(keys.key(KeyAction::Jump)) ||
                Input::gamepadDown(GamepadButton::South);
  in.crouchHeld = held(crouchButton) || Input::keyDown(keys.key(KeyAction::Duck)) ||
                  Input::keyDown(Key::LeftCtrl) || Input::keyDown(Key::RightCtrl) ||
                  Input::gamepadDown(GamepadButton::North);
  in.actionHeld = held(actionButton) || Input::keyDown(keys.key(KeyAction::Action)) ||
                  Input::gamepadDown(GamepadButton::West);
  const PlayerInput& last = PlayerInput::current();
  in.jumpPressed = in.jumpHeld && !last.jumpHeld;
  in.crouchPressed = in.crouchHeld && !last.crouchHeld;
  in.actionPressed = in.actionHeld && !last.actionHeld;
  PlayerInput::publish(in);

  if (Input::gamepadPressed(GamepadButton::Start)) invokeAll(onPause);
}

void PlayControls::onDisable() { PlayerInput::publish(PlayerInput{}); }

}  // namespace pk
