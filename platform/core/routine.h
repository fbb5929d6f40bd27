#pragma once
// Routine: a C++20 coroutine owned by a component and driven by the engine's RoutineRunner.
//
//   Routine MyScript::countdown() {
//     co_await wait(1.5f);        // game time: stands still at time scale 0
//     co_await nextFrame();       // resumes in the next frame, after the updates
//     co_await endOfFrame();      // resumes after this frame's render
//     co_await until([this] { return ready; });  // checked once a frame, after the updates
//     bool ok = co_await download();  // another routine: runs it, resumes when it ends, and
//                                     // reads the last value it co_yielded (null if none)
//     co_yield true;              // records a value for whoever awaits this routine
//   }
//   startRoutine(countdown());    // runs at once up to the first suspension
//
// A routine stops when its component's object is deactivated or removed, or by stopRoutine();
// an exception escaping a routine is logged as an error and ends it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/value.h"

namespace pk {

class RoutineRunner;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Value lastYield;
    RoutineRunner* runner = nullptr;
    std::uint32_t slot = 0;  // the runner's slot of the outermost routine
    Handle parent;           // the routine awaiting this one
    bool failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    std::suspend_never yield_value(Value v) {
      lastYield = std::move(v);
      return {};
    }
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting another routine.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  Value await_resume() const { return handle_ ? handle_.promise().lastYield : Value(); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace pk
