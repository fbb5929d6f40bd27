#include "shell/selection/level_record_badges.h"

#include "shell/progress/level_record.h"

namespace {
pk::Color medalColour(Medal m) {
  switch (m) {
    case Medal::Gold:
      return pk::Color{{1.0f, 0.8f, 0.16f, 1.0f}};
    case Medal::Silver:
      return pk::Color{{0.82f, 0.86f, 0.92f, 1.0f}};
    case Medal::Bronze:
      return pk::Color{{0.84f, 0.52f, 0.26f, 1.0f}};
    case Medal::None:
      break;
  }
  return pk::Color{};
}
}  // namespace

void LevelRecordBadges::Refresh(std::string mode) {
  const int levels = static_cast<int>(std::max(badges.size(), bestTimes.size()));
  for (int i = 0; i < levels; ++i) {
    const LevelRecord r = level_record::read(mode, i + 1);
    const auto at = static_cast<std::size_t>(i);
    if (at < badges.size())
      if (pk::Object* b = badges[at].get()) b->setActive(r.medal != Medal::None);
    if (at < medals.size())
      if (pk::Image* m = medals[at].get()) m->color = medalColour(r.medal);
    if (at < bestTimes.size())
      if (pk::Text* t = bestTimes[at].get())
        t->text = r.exists() ? level_record::timeText(r.bestHundredths) : "";
  }
  if (pk::Text* count = medalCount.get()) {
    const level_record::MedalTally tally = level_record::tally(mode, levels);
    const int any = tally.count[1] + tally.count[2] + tally.count[3];
    count->text = "Medals " + std::to_string(any) + " / " + std::to_string(levels) + "    gold " +
                  std::to_string(tally.count[3]) + "  silver " + std::to_string(tally.count[2]) +
                  "  bronze " + std::to_string(tally.count[1]);
  }
}

void LevelRecordBadges::describe(pk::TypeBuilder<LevelRecordBadges>& t) {
  t.field("badges", &LevelRecordBadges::badges)
      .field("medals", &LevelRecordBadges::medals)
      .field("bestTimes", &LevelRecordBadges::bestTimes)
      .field("medalCount", &LevelRecordBadges::medalCount)
      .op("Refresh", &LevelRecordBadges::Refresh);
}
