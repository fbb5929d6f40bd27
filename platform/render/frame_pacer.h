#pragma once
// Keeps the loop at a steady rate by sleeping out the rest of each frame. Vsync cannot be relied
// on (virtual displays ignore it), so the game paces itself. The clock and the sleep are
// injectable so the pacing logic can be checked without waiting.
#include <chrono>
#include <functional>

namespace pk {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using NowFn = std::function<Clock::time_point()>;
  using SleepFn = std::function<void(Clock::duration)>;

  explicit FramePacer(double fps);
  FramePacer(double fps, NowFn now, SleepFn sleep);

  // Call once per frame after presenting: sleeps until this frame's slot ends. A frame that ran
  // more than one slot late restarts the schedule instead of rushing to catch up.
  void wait();
  // Seconds between the two most recent wait() returns (the real frame time).
  double lastFrameSeconds() const { return lastFrameSeconds_; }
  Clock::duration period() const { return period_; }

 private:
  Clock::duration period_;
  NowFn now_;
  SleepFn sleep_;
  Clock::time_point next_{};
  Clock::time_point lastReturn_{};
  bool started_ = false;
  double lastFrameSeconds_ = 0.0;
};

}  // namespace pk
