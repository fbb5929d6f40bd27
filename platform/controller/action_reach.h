#pragma once
// ActionReach: which action zone an action press starts, forgiving a player's timing. The runner
// may stand in several zones at once (one overlapping the next); the press goes to the latest one
// entered that it still stands in and that offers an action, and for `grace` seconds after the
// runner has left a zone (ran past the edge, jumped off) still to that one. A press with no zone
// in reach is kept for `grace` seconds and starts the first zone entered meanwhile.
#include <array>

#include "platform/core/ref.h"

namespace pk {

class ActionZone;

class ActionReach {
 public:
  static constexpr int kMaxInside = 4;  // zones overlapping at one spot; more are not tracked

  void entered(ActionZone& zone, double now);
  void left(ActionZone& zone, double now);
  void clear();

  // The zone a press made at `now` starts, or null.
  ActionZone* offered(double now, float grace) const;
  // The latest zone entered that the runner still stands in, offering an action or not.
  ActionZone* latest() const;
  // Whether the runner still stands in a zone that offers an action.
  bool insideOffering() const;

  // A press with nothing in reach, kept until `now` + grace.
  void keepPress(double now, float grace) { pressUntil_ = now + grace; }
  bool pressKept(double now) const { return now <= pressUntil_; }
  void dropPress() { pressUntil_ = -1.0; }

 private:
  std::array<Ref<ActionZone>, kMaxInside> inside_{};
  std::array<double, kMaxInside> since_{};
  Ref<ActionZone> lastLeft_;
  double leftAt_ = -1.0;
  double pressUntil_ = -1.0;
};

}  // namespace pk
