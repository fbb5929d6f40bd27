#pragma once
// Delayed calls by name, in game time. Operation names are resolved when the call is scheduled,
// so firing costs a heap pop and one call; a call whose component has been removed (or whose
// invokes were cancelled) is dropped.
#include <cstdint>
#include <string_view>

#include "platform/core/due_heap.h"
#include "platform/core/handle.h"

namespace pk {

class Component;
class Object;
struct OpInfo;

class Scheduler {
 public:
  // Schedules `op` of `target` (a component) after `seconds` of game time from `now`.
  void schedule(Component& target, const OpInfo& op, double now, float seconds);
  // Removal of an object or a component after a delay.
  void scheduleDestroy(Handle target, double now, float seconds);
  // Fires every call due at `now` (in due order, ties in scheduling order).
  void fireDue(double now);
  std::size_t pending() const { return heap_.size(); }
  void clear();

 private:
  struct Call {
    Handle target;
    std::uint32_t epoch;
    const OpInfo* op;  // null: a delayed removal
  };
  DueHeap<Call> heap_;
};

}  // namespace pk
