#pragma once
// Drives the routines of every component: keeps which coroutine of each routine is suspended
// and on what, and resumes them at their step of the frame (see engine.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/due_heap.h"
#include "platform/core/routine.h"
#include "platform/core/slot_pool.h"

namespace pk {

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Takes the routine, runs it up to its first suspension.
  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(Component& owner);
  bool running(RoutineId id) const;

  // Frame steps.
  void resumeTimeAndNextFrame(double now, std::uint64_t frame);
  void resumeEndOfFrame();
  std::size_t active() const { return active_; }
  void clear();

  // Used by the awaitables.
  void waitTime(Routine::Handle h, double due);
  void waitNextFrame(Routine::Handle h);
  void waitEndOfFrame(Routine::Handle h);
  void waitUntil(Routine::Handle h, const std::function<bool()>* condition);
  void childStarted(Routine::Handle child);
  void childFinished(Routine::Handle child);
  void routineFinished(Routine::Handle h);
  std::string ownerName(std::uint32_t slot) const;

 private:
  enum class State : std::uint8_t { Free, Running, Time, NextFrame, EndOfFrame, Until, Child };
  struct Slot {
    Routine root;
    std::coroutine_handle<> current;
    const std::function<bool()>* condition = nullptr;
    pk::Handle owner;
    std::uint64_t waitFrame = 0;  // frame in which the current wait began
    State state = State::Free;
    bool stopRequested = false;
    bool finished = false;
  };
  struct Ticket {
    std::uint32_t slot, generation;
  };
  void resume(std::uint32_t index);
  void release(std::uint32_t index);
  Slot& slotOf(Routine::Handle h) { return slots_[h.promise().slot]; }
  // Whether the ticket still names the wait it was issued for.
  bool stillWaiting(const Ticket& t, State state) const {
    return slots_.generation(t.slot) == t.generation && slots_[t.slot].state == state;
  }

  SlotPool<Slot> slots_;
  std::size_t active_ = 0;
  DueHeap<Ticket> timeHeap_;
  std::vector<DueHeap<Ticket>::Entry> deferred_;
  std::vector<Ticket> nextFrame_, nextFrameScratch_, endOfFrame_, endOfFrameScratch_, until_,
      untilScratch_;
};

}  // namespace pk
