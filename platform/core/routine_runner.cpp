#include "platform/core/routine_runner.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

// --- the coroutine type ---

void Routine::promise_type::unhandled_exception() {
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

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent && !p.failed) {
    if (p.runner) p.runner->childFinished(h);
    return p.parent;
  }
  if (p.runner) p.runner->routineFinished(h);
  return std::noop_coroutine();
}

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
  if (auto* r = h.promise().runner) r->waitUntil(h, &condition);
}

// --- the runner ---

RoutineRunner::~RoutineRunner() { clear(); }

std::string RoutineRunner::ownerName(std::uint32_t index) const {
  if (index >= slots_.size()) return "a routine";
  const Slot& s = slots_[index];
  auto* c = static_cast<Component*>(HandleTable::get(s.owner));
  if (!c || !c->hasType()) return "a routine";
  return c->type().name;
}

RoutineId RoutineRunner::start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  std::uint32_t index;
  if (freeHead_ != 0) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.root = std::move(routine);
  s.current = s.root.handle();
  s.owner = owner.handle();
  s.nextFree = 0;
  s.stopRequested = false;
  s.finished = false;
  s.condition = nullptr;
  auto& p = s.root.handle().promise();
  p.runner = this;
  p.slot = index;
  ++owner.routineCount_;
  ++active_;
  RoutineId id{index, s.generation};
  resume(index);
  return id;
}

void RoutineRunner::resume(std::uint32_t index) {
  std::coroutine_handle<> h = slots_[index].current;
  slots_[index].state = State::Running;
  h.resume();  // may start other routines: slots_ can grow
  Slot& s = slots_[index];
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
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = index;
  --active_;
  Routine doomed = std::move(s.root);  // destroyed last: its locals may start routines
}

void RoutineRunner::stop(RoutineId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || s.state == State::Free) return;
  if (s.state == State::Running)
    s.stopRequested = true;
  else
    release(id.index);
}

void RoutineRunner::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  const pk::Handle h = owner.handle();
  for (std::uint32_t i = 1; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.state == State::Free || s.owner != h) continue;
    if (s.state == State::Running)
      s.stopRequested = true;
    else
      release(i);
  }
}

bool RoutineRunner::running(RoutineId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return false;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation && s.state != State::Free && !s.finished && !s.stopRequested;
}

void RoutineRunner::clear() {
  for (std::uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].state != State::Free) release(i);
  timeHeap_ = {};
  nextFrame_.clear();
  endOfFrame_.clear();
  until_.clear();
}

void RoutineRunner::waitTime(Routine::Handle h, double due) {
  Slot& s = slotOf(h);
  s.state = State::Time;
  s.current = h;
  s.waitFrame = Time::frameCount();
  timeHeap_.push({due, seq_++, h.promise().slot, s.generation});
}

void RoutineRunner::waitNextFrame(Routine::Handle h) {
  Slot& s = slotOf(h);
  s.state = State::NextFrame;
  s.current = h;
  s.waitFrame = Time::frameCount();
  nextFrame_.push_back({h.promise().slot, s.generation});
}

void RoutineRunner::waitEndOfFrame(Routine::Handle h) {
  Slot& s = slotOf(h);
  s.state = State::EndOfFrame;
  s.current = h;
  endOfFrame_.push_back({h.promise().slot, s.generation});
}

void RoutineRunner::waitUntil(Routine::Handle h, const std::function<bool()>* condition) {
  Slot& s = slotOf(h);
  s.state = State::Until;
  s.current = h;
  s.condition = condition;
  s.waitFrame = Time::frameCount();
  until_.push_back({h.promise().slot, s.generation});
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
  while (!timeHeap_.empty() && timeHeap_.top().due <= now) {
    TimeEntry e = timeHeap_.top();
    timeHeap_.pop();
    Slot& s = slots_[e.slot];
    if (s.generation != e.generation || s.state != State::Time) continue;
    if (s.waitFrame >= frame) {  // began waiting in this very frame: not before the next
      deferred_.push_back(e);
      continue;
    }
    resume(e.slot);
  }
  for (const TimeEntry& e : deferred_) timeHeap_.push(e);
  deferred_.clear();

  std::swap(nextFrame_, nextFrameScratch_);
  for (const Ticket& t : nextFrameScratch_) {
    Slot& s = slots_[t.slot];
    if (s.generation != t.generation || s.state != State::NextFrame) continue;
    if (s.waitFrame >= frame)
      nextFrame_.push_back(t);
    else
      resume(t.slot);
  }
  nextFrameScratch_.clear();

  std::swap(until_, untilScratch_);
  for (const Ticket& t : untilScratch_) {
    Slot& s = slots_[t.slot];
    if (s.generation != t.generation || s.state != State::Until) continue;
    bool ready = false;
    try {
      ready = (*s.condition)();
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
  std::swap(endOfFrame_, endOfFrameScratch_);
  for (const Ticket& t : endOfFrameScratch_) {
    Slot& s = slots_[t.slot];
    if (s.generation != t.generation || s.state != State::EndOfFrame) continue;
    resume(t.slot);
  }
  endOfFrameScratch_.clear();
}

}  // namespace pk
