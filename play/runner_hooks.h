#pragma once
// The level's listeners to the runner's events (runner_events.h): the jump and hurt sounds, the
// health offer when a hit leaves the runner below 30, the action button shown and hidden by the
// action zones, and the joystick that a generic zone's StopInput pauses. Connected to each
// engine by the play types' engine setup.
namespace pk {
class Events;
}

namespace runner_hooks {

constexpr int kHealthOfferBelow = 30;

void connect(pk::Events& events);

}  // namespace runner_hooks
