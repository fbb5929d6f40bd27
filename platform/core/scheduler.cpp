/*
 * Keeps delayed component calls and removals on one heap ordered by due time, where a null op
 * marks a removal. Entries hold handles instead of pointers, so fireDue can tell when a target is
 * gone.
 */
#include "platform/core/scheduler.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace pk {

void Scheduler::schedule(Component& target, const OpInfo& op, double now, float seconds) {
  // A negative or NaN delay fails the comparison and counts as zero.
  heap_.push(now + (seconds > 0.0f ? seconds : 0.0f),
             Call{target.handle(), target.invokeEpoch_, &op});
}

void Scheduler::scheduleDestroy(Handle target, double now, float seconds) {
  heap_.push(now + (seconds > 0.0f ? seconds : 0.0f), Call{target, 0, nullptr});
}

void Scheduler::fireDue(double now) {
  while (heap_.hasDue(now)) {
    const Call e = heap_.pop().payload;
    Tracked* t = HandleTable::get(e.target);
    if (!t) continue;  // removed meanwhile
    Engine* engine = Engine::current();
    if (!e.op) {
      if (!engine) continue;
      if (auto* o = dynamic_cast<Object*>(t))
        engine->destroy(o);
      else
        engine->destroy(static_cast<Component*>(t));
      continue;
    }
    auto* c = static_cast<Component*>(t);
    // The epoch was copied at scheduling, so changing the component's counter drops the calls
    // queued before the change.
    if (c->invokeEpoch_ != e.epoch) continue;  // cancelled
    Engine::guarded("delayed call", e.op->name, c, [&] { e.op->call(c, {}); });
  }
}

void Scheduler::clear() { heap_.clear(); }

}  // namespace pk
