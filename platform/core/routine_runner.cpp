/*
 * Runs coroutines by giving each outermost routine one slot that holds its root frame, the
 * innermost coroutine to resume and what it waits for. start() runs it to its first suspension;
 * awaiters file tickets in queues, and the per-frame passes take tickets out and call resume().
 * Stopping a suspended routine frees its slot at once, while a running one is only flagged and
 * freed when resume() regains control.
 */
#include "platform/core/routine_runner.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

// --- the coroutine type ---

void Routine::promise_type::unhandled_exception() {
  // Makes the final awaiter skip the parent, so a failure in an awaited routine ends the whole
  // chain.
  failed = true;
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string owner = "a routine";
  if (runner) owner = runner->ownerName(slot);
  Log::error("routine of " + owner + " failed: " + what);
}

// A normal end hands control straight to the awaiting parent, which can still read lastYield
// because the finished frame stays suspended. An outermost or failed routine marks the slot
// finished instead and lets control return to resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent && !p.failed) {
    if (p.runner) p.runner->childFinished(h);
    return p.parent;
  }
  if (p.runner) p.runner->routineFinished(h);
  return std::noop_coroutine();
}

// The child takes over the runner and slot, so waits at any depth act on the one slot of the
// outermost routine. Returning its handle starts it immediately.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& child = handle_.promise();
  child.parent = awaiting;
  child.runner = awaiting.promise().runner;
  child.slot = awaiting.promise().slot;
  if (child.runner) child.runner->childStarted(handle_);
  return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  if (auto* r = h.promise().runner) r->waitTime(h, Time::time() + seconds);
}
void WaitNextFrame::await_suspend(Routine::Handle h) const {
  if (auto* r = h.promise().runner) r->waitNextFrame(h);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
  if (auto* r = h.promise().runner) r->waitEndOfFrame(h);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  // The pointer stays valid because the awaiter, with the condition in it, lives in the coroutine
  // frame until the wait ends.
  if (auto* r = h.promise().runner) r->waitUntil(h, &condition);
}

// --- the runner ---

RoutineRunner::~RoutineRunner() { clear(); }

std::string RoutineRunner::ownerName(std::uint32_t index) const {
  if (index == 0 || index >= slots_.end()) return "a routine";
  const Slot& s = slots_[index];
  auto* c = static_cast<Component*>(HandleTable::get(s.owner));
  if (!c || !c->hasType()) return "a routine";
  return c->type().name;
}

RoutineId RoutineRunner::start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  const std::uint32_t index = slots_.acquire();
  Slot& s = slots_[index];
  s.root = std::move(routine);
  s.current = s.root.handle();
  s.owner = owner.handle();
  s.stopRequested = false;
  s.finished = false;
  s.condition = nullptr;
  auto& p = s.root.handle().promise();
  p.runner = this;
  p.slot = index;
  ++owner.routineCount_;
  ++active_;
  // Taken before resume(), which may finish the routine and release the slot; the caller can thus
  // receive an id that is no longer running.
  RoutineId id{index, slots_.generation(index)};
  resume(index);
  return id;
}

void RoutineRunner::resume(std::uint32_t index) {
  std::coroutine_handle<> h = slots_[index].current;
  slots_[index].state = State::Running;
  h.resume();  // may start other routines: slots_ can grow
  Slot& s = slots_[index];
  // Released only here, after the coroutine has suspended: destroying a frame that is still
  // executing is undefined behaviour.
  if (s.finished || s.stopRequested) release(index);
}

void RoutineRunner::release(std::uint32_t index) {
  Slot& s = slots_[index];
  if (s.state == State::Free) return;
  if (auto* owner = static_cast<Component*>(HandleTable::get(s.owner)))
    if (owner->routineCount_ > 0) --owner->routineCount_;
  s.state = State::Free;
  s.current = {};
  s.condition = nullptr;
  --active_;
  Routine doomed = std::move(s.root);  // destroyed last: its locals may start routines
  slots_.release(index);
}

void RoutineRunner::stop(RoutineId id) {
  if (!slots_.current(id.index, id.generation)) return;
  Slot& s = slots_[id.index];
  if (s.state == State::Free) return;
  if (s.state == State::Running)
    s.stopRequested = true;
  else
    release(id.index);
}

void RoutineRunner::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  const pk::Handle h = owner.handle();
  // Both the bound and the slot are fetched anew each turn, since release() can destroy locals
  // that start routines and grow slots_.
  for (std::uint32_t i = 1; i < slots_.end(); ++i) {
    Slot& s = slots_[i];
    if (s.state == State::Free || s.owner != h) continue;
    if (s.state == State::Running)
      s.stopRequested = true;
    else
      release(i);
  }
}

bool RoutineRunner::running(RoutineId id) const {
  if (!slots_.current(id.index, id.generation)) return false;
  const Slot& s = slots_[id.index];
  return s.state != State::Free && !s.finished && !s.stopRequested;
}

void RoutineRunner::clear() {
  for (std::uint32_t i = 1; i < slots_.end(); ++i)
    if (slots_[i].state != State::Free) release(i);
  timeHeap_.clear();
  nextFrame_.clear();
  endOfFrame_.clear();
  until_.clear();
}

void RoutineRunner::waitTime(Routine::Handle h, double due) {
  Slot& s = slotOf(h);
  s.state = State::Time;
  s.current = h;
  s.waitFrame = Time::frameCount();
  timeHeap_.push(due, Ticket{h.promise().slot, slots_.generation(h.promise().slot)});
}

void RoutineRunner::waitNextFrame(Routine::Handle h) {
  Slot& s = slotOf(h);
  s.state = State::NextFrame;
  s.current = h;
  s.waitFrame = Time::frameCount();
  nextFrame_.push_back({h.promise().slot, slots_.generation(h.promise().slot)});
}

void RoutineRunner::waitEndOfFrame(Routine::Handle h) {
  Slot& s = slotOf(h);
  s.state = State::EndOfFrame;
  s.current = h;
  endOfFrame_.push_back({h.promise().slot, slots_.generation(h.promise().slot)});
}

void RoutineRunner::waitUntil(Routine::Handle h, const std::function<bool()>* condition) {
  Slot& s = slotOf(h);
  s.state = State::Until;
  s.current = h;
  s.condition = condition;
  s.waitFrame = Time::frameCount();
  until_.push_back({h.promise().slot, slots_.generation(h.promise().slot)});
}

void RoutineRunner::childStarted(Routine::Handle child) {
  Slot& s = slotOf(child);
  s.current = child;
  s.state = State::Running;
}

void RoutineRunner::childFinished(Routine::Handle child) {
  Slot& s = slotOf(child);
  s.current = child.promise().parent;
}

void RoutineRunner::routineFinished(Routine::Handle h) { slotOf(h).finished = true; }

void RoutineRunner::resumeTimeAndNextFrame(double now, std::uint64_t frame) {
  while (timeHeap_.hasDue(now)) {
    const DueHeap<Ticket>::Entry e = timeHeap_.pop();
    if (!stillWaiting(e.payload, State::Time)) continue;
    if (slots_[e.payload.slot].waitFrame >= frame) {  // began waiting in this very frame
      // Set aside rather than put back now, or hasDue would find it again and the loop would not
      // end. A wait(0) begun in frame 7 is deferred in frame 7 and can resume in frame 8.
      deferred_.push_back(e);
      continue;
    }
    resume(e.payload.slot);
  }
  for (const DueHeap<Ticket>::Entry& e : deferred_) timeHeap_.putBack(e);
  deferred_.clear();

  // Swapped out so that routines resumed below add their next wait to nextFrame_, not to the
  // vector being walked.
  std::swap(nextFrame_, nextFrameScratch_);
  for (const Ticket& t : nextFrameScratch_) {
    if (!stillWaiting(t, State::NextFrame)) continue;
    if (slots_[t.slot].waitFrame >= frame)
      nextFrame_.push_back(t);
    else
      resume(t.slot);
  }
  nextFrameScratch_.clear();

  // No frame test here: a routine that reached until() earlier in this call has its condition
  // checked again in this pass.
  std::swap(until_, untilScratch_);
  for (const Ticket& t : untilScratch_) {
    if (!stillWaiting(t, State::Until)) continue;
    bool ready = false;
    // The condition runs outside the coroutine, so unhandled_exception() does not see its errors;
    // only this routine ends and the others go on.
    try {
      ready = (*slots_[t.slot].condition)();
    } catch (const std::exception& e) {
      Log::error("routine of " + ownerName(t.slot) + " failed: " + e.what());
      release(t.slot);
      continue;
    }
    if (ready)
      resume(t.slot);
    else
      until_.push_back(t);
  }
  untilScratch_.clear();
}

void RoutineRunner::resumeEndOfFrame() {
  // A routine that awaits endOfFrame() again during this pass lands in the emptied queue and waits
  // for the next call.
  std::swap(endOfFrame_, endOfFrameScratch_);
  for (const Ticket& t : endOfFrameScratch_) {
    if (!stillWaiting(t, State::EndOfFrame)) continue;
    resume(t.slot);
  }
  endOfFrameScratch_.clear();
}

}  // namespace pk
