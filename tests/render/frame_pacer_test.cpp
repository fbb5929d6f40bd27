#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"

namespace pk {
namespace {

using namespace std::chrono_literals;

// A clock that only moves when the test (or the pacer's sleep) moves it.
struct FakeClock {
  FramePacer::Clock::time_point now{};
  std::vector<FramePacer::Clock::duration> sleeps;
  FramePacer make(double fps) {
    return FramePacer(
        fps, [this] { return now; },
        [this](FramePacer::Clock::duration d) {
          sleeps.push_back(d);
          now += d;
        });
  }
};

TEST(FramePacer, SleepsOutTheRestOfEachSlot) {
  FakeClock c;
  FramePacer p = c.make(50.0);  // 20 ms slots
  p.wait();                     // starts the schedule
  EXPECT_TRUE(c.sleeps.empty());
  c.now += 5ms;
  p.wait();
  ASSERT_EQ(c.sleeps.size(), 1u);
  EXPECT_EQ(c.sleeps[0], 15ms);
  EXPECT_NEAR(p.lastFrameSeconds(), 0.020, 1e-9);
}

TEST(FramePacer, ALateFrameKeepsTheScheduleAndAHitchRestartsIt) {
  FakeClock c;
  FramePacer p = c.make(50.0);
  p.wait();       // slot ends at 20
  c.now += 30ms;  // 10 ms late: no sleep, the next slot still ends at 40
  p.wait();
  EXPECT_TRUE(c.sleeps.empty());
  c.now += 5ms;  // now 35
  p.wait();
  ASSERT_EQ(c.sleeps.size(), 1u);
  EXPECT_EQ(c.sleeps[0], 5ms);

  c.sleeps.clear();
  c.now += 200ms;  // a long hitch: do not rush ten frames to catch up
  p.wait();
  c.now += 1ms;
  p.wait();
  ASSERT_EQ(c.sleeps.size(), 1u);
  EXPECT_EQ(c.sleeps[0], 19ms);
}

TEST(FramePacer, UnusableRateFallsBackTo60WithAWarning) {
  Log::setEcho(false);
  for (double fps : {0.0, -5.0, 1e9}) {
    const auto cursor = Log::cursor();
    FakeClock c;
    FramePacer p = c.make(fps);
    EXPECT_NEAR(std::chrono::duration<double>(p.period()).count(), 1.0 / 60.0, 1e-6) << fps;
    const auto lines = Log::since(cursor);
    ASSERT_EQ(lines.size(), 1u) << fps;
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
