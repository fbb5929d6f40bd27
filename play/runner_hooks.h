#pragma once
// The level's hooks in the runner's controller: the jump and hurt sounds, the health offer when
// a hit leaves the runner below 30, the action button shown and hidden by the action zones, and
// the joystick that a generic zone's StopInput pauses. Installed once at start-up.
namespace runner_hooks {

constexpr int kHealthOfferBelow = 30;

void install();

}  // namespace runner_hooks
