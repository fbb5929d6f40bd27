/*
 * Spaces successive wait() calls one period apart against a deadline kept in next_, which moves by
 * whole periods so that oversleeping does not accumulate.
 */
#include "platform/render/frame_pacer.h"

#include <thread>

#include "platform/core/log.h"

namespace pk {

namespace {
FramePacer::Clock::duration periodFor(double fps) {
  // Negated so that NaN, which fails every comparison, also falls back to 60.
  if (!(fps > 0.0 && fps <= 1000.0)) {
    Log::warning("FramePacer: unusable rate, pacing at 60 fps");
    fps = 60.0;
  }
  return std::chrono::duration_cast<FramePacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / fps));
}
}  // namespace

FramePacer::FramePacer(double fps)
    : FramePacer(
          fps, [] { return Clock::now(); },
          [](Clock::duration d) { std::this_thread::sleep_for(d); }) {}

FramePacer::FramePacer(double fps, NowFn now, SleepFn sleep)
    : period_(periodFor(fps)), now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::wait() {
  Clock::time_point t = now_();
  if (!started_) {
    started_ = true;
    next_ = t + period_;
    lastReturn_ = t;
    return;
  }
  if (t < next_) {
    sleep_(next_ - t);
    t = now_();
  }
  // With a 10 ms period and a deadline of 100, arriving at 108 keeps the grid and sets 110;
  // arriving at 115 sets 125.
  if (t - next_ > period_) {
    next_ = t + period_;  // hopelessly behind (a hitch, a breakpoint): start afresh
  } else {
    next_ += period_;
  }
  lastFrameSeconds_ = std::chrono::duration<double>(t - lastReturn_).count();
  lastReturn_ = t;
}

}  // namespace pk
