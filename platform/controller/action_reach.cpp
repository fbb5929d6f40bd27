/*
 * Keeps up to four zones the runner stands in, each with its entry time in the matching slot of
 * `since_`, plus the last one left. Queries scan the slots and compare times, so slot order
 * carries no meaning except on a tie. The zones are held by Ref, and null slots are skipped.
 */
#include "platform/controller/action_reach.h"

#include "platform/controller/action_zone.h"

namespace pk {

void ActionReach::entered(ActionZone& zone, double now) {
  int free = -1, oldest = 0;
  for (int i = 0; i < kMaxInside; ++i) {
    // Entering again keeps the first entry time.
    if (inside_[i].get() == &zone) return;
    if (!inside_[i] && free < 0) free = i;
    if (since_[i] < since_[oldest]) oldest = i;
  }
  // With all four slots taken, the longest-held zone gives way: entry times 1, 2, 3, 4 lose the 1.
  const int at = free >= 0 ? free : oldest;
  inside_[at] = &zone;
  since_[at] = now;
}

void ActionReach::left(ActionZone& zone, double now) {
  for (int i = 0; i < kMaxInside; ++i)
    if (inside_[i].get() == &zone) {
      inside_[i] = nullptr;
      lastLeft_ = &zone;
      leftAt_ = now;
    }
}

void ActionReach::clear() {
  inside_.fill(nullptr);
  lastLeft_ = nullptr;
  leftAt_ = pressUntil_ = -1.0;
}

ActionZone* ActionReach::latest() const {
  ActionZone* best = nullptr;
  double bestSince = 0.0;
  for (int i = 0; i < kMaxInside; ++i)
    if (ActionZone* z = inside_[i].get(); z && (!best || since_[i] >= bestSince)) {
      best = z;
      bestSince = since_[i];
    }
  return best;
}

bool ActionReach::insideOffering() const {
  for (const Ref<ActionZone>& z : inside_)
    if (z && z->offersAction()) return true;
  return false;
}

ActionZone* ActionReach::offered(double now, float grace) const {
  ActionZone* best = nullptr;
  double bestSince = 0.0;
  for (int i = 0; i < kMaxInside; ++i)
    if (ActionZone* z = inside_[i].get();
        z && z->offersAction() && (!best || since_[i] >= bestSince)) {
      best = z;
      bestSince = since_[i];
    }
  if (best) return best;
  ActionZone* last = lastLeft_.get();
  // Left at 10.0 with a grace of 0.3, it still answers at 10.25 but not at 10.4.
  if (last && last->offersAction() && now - leftAt_ <= grace) return last;
  return nullptr;
}

}  // namespace pk
