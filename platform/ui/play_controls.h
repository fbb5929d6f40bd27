#pragma once
// PlayControls: the one input a runner reads, whatever the device. It sits on the root of the
// level's on-screen controls and merges, once a frame in its update:
//   move    the on-screen joystick while it is dragged, else the held `moveButtons` (the
//           on-screen d-pad or arrows, each adding its `move`), else WASD / arrows / the left
//           stick / the pad's d-pad, as a vector in the unit disc (x right, y forward);
//   jump    the jump key (Space), the gamepad's south button, the on-screen jump button;
//   crouch  the duck key (C) or either Ctrl, the gamepad's north button, the on-screen crouch
//           button;
//   action  the action key (E), the gamepad's west button, the on-screen action button
// (the keys as the player bound them, KeyBindings).
// Each button reads as held and as pressed (held now, not in the previous frame). The
// gamepad's Start runs the `onPause` bindings (the Escape key reaches the pause button through
// the UI's back key). While the controls are hidden or disabled every value reads as released.
//
// The on-screen joysticks and hold buttons under this object are for touch screens: in
// the automatic mode they show from the first touch and hide again once keys, the mouse or a
// gamepad drive the runner; the player may also keep them always shown or never. Hiding turns
// off what draws them and what takes their touches (images, texts, buttons, drag areas), never
// the objects themselves, so whatever shows or hides those objects (an action zone, a layout
// choice) goes on deciding alongside.
//
// `actionKeyCue` stands in for the action button while the touch controls are hidden: a player on
// the keys or a gamepad still sees when the action is in reach (the cue sits under the action
// button, so it shows exactly when the button would). Its `actionKeyText` names the key the
// player bound to the action, or the gamepad's west button while a gamepad drives.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/input/player_input.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"

namespace pk {

enum class TouchControlsMode { Automatic, Always, Never };

class PlayControls : public Component {
 public:
  Ref<Joystick> joystick;
  Ref<HoldButton> jumpButton;
  Ref<HoldButton> crouchButton;
  Ref<HoldButton> actionButton;
  std::vector<Ref<HoldButton>> moveButtons;
  Ref<Object> actionKeyCue;
  Ref<Text> actionKeyText;
  std::vector<Binding> onPause;
  bool touchShown = false;  // read only: whether the on-screen controls show now

  static void setTouchMode(TouchControlsMode mode) { touchMode_ = mode; }
  static TouchControlsMode touchMode() { return touchMode_; }

  // The input of the current frame from the live controls (released when there are none);
  // the same as PlayerInput::current(), which they publish.
  static const PlayerInput& current() { return PlayerInput::current(); }

  void awake() override;  // hidden or shown from the first frame, held input or not
  void update() override;
  void onDisable() override;

  static void describe(TypeBuilder<PlayControls>& t) {
    t.field("joystick", &PlayControls::joystick)
        .field("jumpButton", &PlayControls::jumpButton)
        .field("crouchButton", &PlayControls::crouchButton)
        .field("actionButton", &PlayControls::actionButton)
        .field("moveButtons", &PlayControls::moveButtons)
        .field("actionKeyCue", &PlayControls::actionKeyCue)
        .field("actionKeyText", &PlayControls::actionKeyText)
        .field("onPause", &PlayControls::onPause)
        .field("touchShown", &PlayControls::touchShown);
  }

 private:
  bool wantTouchShown() const;
  void showTouchControls(bool shown);
  void showKeyCue();

  static inline TouchControlsMode touchMode_ = TouchControlsMode::Automatic;
  std::vector<Ref<Component>> hiddenParts_;  // what hiding turned off, turned on again to show
  bool touchApplied_ = false;
  int cueNamed_ = -1;  // what the cue's text names now: a key's value, or kPadCue
};

}  // namespace pk
