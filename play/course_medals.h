#pragma once
// CourseMedals: a course's time-trial data, on the course's root object (written by
// tools/make_courses.py from the course file): the three medal times in seconds, the bot's
// measured time they were made from, and the course's content hash, which a stored run carries
// so that a run of a course since changed is known for what it is.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "shell/progress/level_record.h"

class CourseMedals : public pk::Component {
 public:
  float gold = 0.0f;
  float silver = 0.0f;
  float bronze = 0.0f;
  float botSeconds = 0.0f;  // the bot's time when the medal times were made
  std::string contentHash;  // 16 hex digits

  MedalTimes times() const { return MedalTimes{gold, silver, bronze}; }
  // The hash as a number; 0 when it is missing or malformed.
  std::uint64_t hash() const;

  static void describe(pk::TypeBuilder<CourseMedals>& t) {
    t.field("gold", &CourseMedals::gold)
        .field("silver", &CourseMedals::silver)
        .field("bronze", &CourseMedals::bronze)
        .field("botSeconds", &CourseMedals::botSeconds)
        .field("contentHash", &CourseMedals::contentHash);
  }
};
