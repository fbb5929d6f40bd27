#pragma once
// The calendar the daily rewards read: the local date of the system clock, or a date set by a
// test or the automation console. Dates are days since 1970-01-01 (proleptic Gregorian).
#include <optional>
#include <string>
#include <string_view>

namespace pk {

struct CivilDate {
  int year = 1970, month = 1, day = 1;
};

class RewardClock {
 public:
  // Today's day number.
  static long long today();
  // Sets the clock from ISO-8601 ("2026-12-22" or "2026-12-22T08:30:00", an optional zone is
  // ignored: the date as written is the player's date); false when it does not parse.
  static bool set(std::string_view iso);
  static void useSystemClock() { override_.reset(); }

  static long long dayNumber(const CivilDate& d);
  static CivilDate civil(long long dayNumber);
  static std::string format(long long dayNumber);  // "YYYY-MM-DD"
  static std::optional<long long> parseDate(std::string_view text);

 private:
  static inline std::optional<long long> override_;
};

}  // namespace pk
