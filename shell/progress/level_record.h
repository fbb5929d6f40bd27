#pragma once
// A level's record as the store keeps it (store_keys::bestTime and friends): the best time, the
// best points and the best medal of a mode's level, and the medal a time earns against a level's
// medal times. Read by the level selection's buttons and by the level's result.
#include <string>
#include <string_view>

enum class Medal : int { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// A level's three medal times in seconds: a run at or under a time earns that medal. Gold is the
// fastest; all zero when the level has none (no medal can be won).
struct MedalTimes {
  float gold = 0.0f;
  float silver = 0.0f;
  float bronze = 0.0f;
  bool any() const { return bronze > 0.0f; }
};

struct LevelRecord {
  int bestHundredths = 0;  // 0: no finished run yet
  int bestPoints = 0;
  Medal medal = Medal::None;
  bool exists() const { return bestHundredths > 0; }
};

namespace level_record {

// A run time in hundredths of a second: rounded to the nearest, at least 1 for a run that
// finished at all; non-finite or negative times are 0 (no time).
int hundredths(double seconds);

// The medal a finished run of `seconds` earns.
Medal medalFor(const MedalTimes& times, double seconds);

LevelRecord read(std::string_view mode, int level);

// How many levels of the mode hold each medal: [0] none, [1] bronze, [2] silver, [3] gold.
struct MedalTally {
  int count[4] = {0, 0, 0, 0};
};
MedalTally tally(std::string_view mode, int levels);

// "0:41.26": whole minutes, two-digit seconds, hundredths.
std::string timeText(int hundredths);
// "bronze", "silver", "gold" or "" for none.
std::string_view medalName(Medal m);

}  // namespace level_record
