#pragma once
// What the runner's controller and the action zones tell the game, as engine events (events.h).
// Each is emitted on the engine that runs the runner, at the moment its comment names.
#include "platform/core/ref.h"
#include "platform/input/pausable_input.h"

namespace pk {

class ActionZone;
class Collider;
class ThirdPersonController;

// A jump has started (velocity set, the "Jump" animation entered); before the onJump bindings.
struct RunnerJumped {
  ThirdPersonController& runner;
};

// Damage has lowered the health; before the onHurt bindings and a death.
struct RunnerHurt {
  ThirdPersonController& runner;
};

// A runner entered (true) or left (false) an action zone; after the zone's own enter/leave steps
// (a generic zone's onPlayerEnter / onPlayerExit), while both are still alive.
struct ActionZonePassed {
  ActionZone& zone;
  Collider& runner;
  bool entered;
};

// A generic zone's StopInput names no joystick: a listener may name the one to pause.
struct JoystickToPause {
  Ref<PausableInput>& joystick;
};

}  // namespace pk
