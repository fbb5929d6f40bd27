/*
 * Turns calendar dates into day numbers and back, so that the gap between two dates is a plain
 * subtraction. parseDate() checks a date by converting it both ways, and set() stores its result
 * as the day that today() returns in place of the system's.
 */
#include "platform/rewards/reward_clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace pk {

// Days from civil and back (the well-known era-based algorithm).
long long RewardClock::dayNumber(const CivilDate& d) {
  // The year is counted from March, which puts a leap day last. 1970-01-01 gives y 1969, era 4,
  // yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
  const long long y = d.year - (d.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted to round down: -1 gives era -1,
  // not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate RewardClock::civil(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  CivilDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

std::string RewardClock::format(long long n) {
  const CivilDate d = civil(n);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::optional<long long> RewardClock::parseDate(std::string_view s) {
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  if (s.size() > 10 && s[10] != 'T' && s[10] != ' ') return std::nullopt;
  auto num = [&](std::size_t at, std::size_t len, int& out) {
    auto res = std::from_chars(s.data() + at, s.data() + at + len, out);
    // A field such as "1x" parses but stops early, so the end is checked too.
    return res.ec == std::errc() && res.ptr == s.data() + at + len;
  };
  CivilDate d;
  if (!num(0, 4, d.year) || !num(5, 2, d.month) || !num(8, 2, d.day)) return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  // February 30 of 2026 comes back as March 2, which gives it away.
  const long long n = dayNumber(d);
  const CivilDate back = civil(n);
  if (back.day != d.day || back.month != d.month) return std::nullopt;  // 2026-02-30
  return n;
}

long long RewardClock::today() {
  if (override_) return *override_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return dayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

bool RewardClock::set(std::string_view iso) {
  auto n = parseDate(iso);
  if (!n) return false;
  override_ = *n;
  return true;
}

}  // namespace pk
