// The daily rewards' calendar: dates read and written as the store keeps them.
#include "platform/rewards/reward_clock.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Dates become day counts from 1970-01-01, so 1969-12-31 covers a negative count and 2000-03-01
// the leap day of a century year.
TEST(RewardClock, DatesRoundTripAcrossMonthsYearsAndLeapDays) {
  const char* dates[] = {"1970-01-01", "2024-02-29", "2026-12-31",
                         "2027-01-01", "2000-03-01", "1969-12-31"};
  for (const char* d : dates) {
    auto n = RewardClock::parseDate(d);
    ASSERT_TRUE(n) << d;
    EXPECT_EQ(RewardClock::format(*n), d);
  }
  EXPECT_EQ(*RewardClock::parseDate("2027-01-01") - *RewardClock::parseDate("2026-12-31"), 1);
  // Two days apart, because 2024 has a February 29 in between.
  EXPECT_EQ(*RewardClock::parseDate("2024-03-01") - *RewardClock::parseDate("2024-02-28"), 2);
  EXPECT_EQ(*RewardClock::parseDate("1970-01-01"), 0);
}

TEST(RewardClock, RejectsWhatIsNotADate) {
  const char* bad[] = {"",           "2026-02-30",  "2026-13-01", "2026-00-10", "26-01-01",
                       "2026/01/01", "2026-01-01X", "abcd-ef-gh", "2026-1-01"};
  for (const char* b : bad) EXPECT_FALSE(RewardClock::parseDate(b)) << b;
  // A time after the date is accepted and ignored, while any other tail, such as the X above, is
  // refused.
  EXPECT_TRUE(RewardClock::parseDate("2026-01-01T23:59:59Z"));
  EXPECT_FALSE(RewardClock::set("yesterday"));
  ASSERT_TRUE(RewardClock::set("2026-05-04T10:00:00"));
  EXPECT_EQ(RewardClock::format(RewardClock::today()), "2026-05-04");
  // set() fixes today() for the whole process, so the system clock is put back for later tests.
  RewardClock::useSystemClock();
}

}  // namespace
}  // namespace pk
