#pragma once
// The level's listeners to the runner's events (runner_events.h): the jump and hurt sounds, the
// health offer when a hit leaves the runner below 30, the action button shown and hidden by the
// action zones, and the joystick that a generic zone's StopInput pauses. Connected to each
// engine by the play types' engine setup.
namespace pk {
class Events;
class Object;
}  // namespace pk

namespace runner_hooks {

constexpr int kHealthOfferBelow = 30;

void connect(pk::Events& events);

// The level's action button once `runner` left a zone: shown while it still stands in another
// zone whose action a press starts (zones overlap where a beam or a rope ends at a ladder's foot
// or a rope's grab), hidden otherwise. Action zones and course zones both leave through it.
void actionButtonAfterLeaving(const pk::Object& runner);

}  // namespace runner_hooks
