/*
 * Turns trigger contacts into calls and flags on the runner's controller; colliders whose object
 * has no controller are ignored. Action zones report to the controller first, then run their own
 * enter or leave hook, then emit the event. Hang and crouch zones only switch a flag that the
 * controller keeps.
 */
#include "platform/controller/action_zone.h"

#include "platform/controller/runner_events.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"

namespace pk {
namespace {

ThirdPersonController* runnerOf(Collider& other) {
  return other.object().getComponent<ThirdPersonController>();
}

Routine pauseJoystick(Ref<PausableInput> joystick) {
  if (joystick) joystick->holdInput(true);
  co_await wait(1.1f);
  // Tested again because the joystick may have gone during the wait.
  if (joystick) joystick->holdInput(false);
}

}  // namespace

void ActionZone::onTriggerEnter(Collider& other) {
  ThirdPersonController* runner = runnerOf(other);
  if (!runner) return;
  runner->enterZone(*this);
  // The hook runs bindings that may destroy the zone or the runner, so both are watched through
  // Refs and the event is sent only if they survive.
  const Ref<ActionZone> self(this);
  const Ref<Collider> runnerBody(&other);
  playerEntered();
  if (self && runnerBody) emitEvent(*this, ActionZonePassed{*this, other, true});
}

void ActionZone::onTriggerExit(Collider& other) {
  ThirdPersonController* runner = runnerOf(other);
  if (!runner) return;
  runner->leaveZone(*this);
  const Ref<ActionZone> self(this);
  const Ref<Collider> runnerBody(&other);
  playerLeft();
  if (self && runnerBody) emitEvent(*this, ActionZonePassed{*this, other, false});
}

void GenericActionZone::playerEntered() { invokeAll(onPlayerEnter); }
void GenericActionZone::playerLeft() { invokeAll(onPlayerExit); }
void GenericActionZone::StopInput() {
  Ref<PausableInput> target = joystick;
  // The event holds a reference to this local, so a listener's choice serves this call and leaves
  // the `joystick` field unchanged.
  if (!target) emitEvent(*this, JoystickToPause{target});
  startRoutine(pauseJoystick(target));
}

void HangZone::onTriggerEnter(Collider& other) {
  // A dead runner is not hung, but leaving clears the flag either way.
  if (ThirdPersonController* runner = runnerOf(other); runner && !runner->isDead)
    runner->hanging = true;
}
void HangZone::onTriggerExit(Collider& other) {
  if (ThirdPersonController* runner = runnerOf(other)) runner->hanging = false;
}

void CrouchZone::onTriggerEnter(Collider& other) {
  if (ThirdPersonController* runner = runnerOf(other)) runner->inCrouchArea = true;
}
void CrouchZone::onTriggerExit(Collider& other) {
  if (ThirdPersonController* runner = runnerOf(other)) runner->inCrouchArea = false;
}

}  // namespace pk
