/*
 * Turns run times into whole hundredths of a second, judges them against a level's medal times and
 * reads stored records back for display. Judging and display share one rounding, so a medal agrees
 * with the time shown. Nothing here writes to the store, and tally sees records only through read.
 */
#include "shell/progress/level_record.h"

#include <cmath>
#include <cstdio>

#include "platform/store/prefs.h"
#include "shell/progress/store_keys.h"

namespace level_record {

int hundredths(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
  constexpr double kMax = 1.0e8;  // a million seconds: beyond any clock a level can run
  const double h = std::round(std::fmin(seconds, kMax) * 100.0);
  // A finished run of 0.004 s rounds to 0, which would mean no run, so it becomes 1.
  return h < 1.0 ? 1 : static_cast<int>(h);
}

Medal medalFor(const MedalTimes& times, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0 || !times.any()) return Medal::None;
  // Compared in hundredths, as shown: a run shown at the gold time earns gold.
  const int t = hundredths(seconds);
  // Fastest first, so the first match is the best medal; a gold or silver time of 0 is skipped.
  if (times.gold > 0.0f && t <= hundredths(times.gold)) return Medal::Gold;
  if (times.silver > 0.0f && t <= hundredths(times.silver)) return Medal::Silver;
  if (t <= hundredths(times.bronze)) return Medal::Bronze;
  return Medal::None;
}

LevelRecord read(std::string_view mode, int level) {
  LevelRecord r;
  r.bestHundredths = pk::Prefs::getInt(store_keys::bestTime(mode, level), store_keys::kNoRecord);
  if (r.bestHundredths < 0) r.bestHundredths = 0;
  r.bestPoints = pk::Prefs::getInt(store_keys::bestPoints(mode, level), 0);
  const int m = pk::Prefs::getInt(store_keys::bestMedal(mode, level), 0);
  // Keeps the medal a valid index into tally's four counters.
  r.medal = m >= 1 && m <= 3 ? static_cast<Medal>(m) : Medal::None;
  return r;
}

MedalTally tally(std::string_view mode, int levels) {
  MedalTally t;
  for (int level = 1; level <= levels; ++level)
    ++t.count[static_cast<int>(read(mode, level).medal)];
  return t;
}

std::string timeText(int hundredths) {
  if (hundredths < 0) hundredths = 0;
  // 6105 gives 1 minute, 61 % 60 = 1 second and 5 hundredths: "1:01.05".
  const int minutes = hundredths / 6000;
  const int seconds = hundredths / 100 % 60;
  const int rest = hundredths % 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d.%02d", minutes, seconds, rest);
  return buf;
}

std::string_view medalName(Medal m) {
  switch (m) {
    case Medal::Bronze:
      return "bronze";
    case Medal::Silver:
      return "silver";
    case Medal::Gold:
      return "gold";
    case Medal::None:
      break;
  }
  return "";
}

}  // namespace level_record
