/*
 * Draws a mode's records onto the level buttons and holds the choice to watch a best run instead
 * of playing. Refresh does all the drawing from the store and remembers the mode, so the two
 * toggles can redraw without being given one. While watching is on, levels without a stored run
 * are blocked; watchLevel then ends that state and leaves its answer in the static watchNext,
 * which outlives this component.
 */
#include "shell/selection/level_record_badges.h"

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/progress/level_record.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"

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
  mode_ = mode;
  // The longer list decides, so a shorter one simply ends early. Index i stands for level i + 1.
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
  // This only ever turns buttons off. Turning them on again is left to SelectMode, which
  // ToggleWatch calls first.
  if (watching)
    for (int i = 0; i < levels && static_cast<std::size_t>(i) < buttons.size(); ++i)
      if (pk::Button* b = buttons[static_cast<std::size_t>(i)].get())
        b->interactable = b->interactable && hasRun(mode, i + 1);
  if (pk::Text* g = ghostLabel.get())
    g->text = store_keys::read(store_keys::kGhosts) == 1 ? "Ghost: on" : "Ghost: off";
  if (pk::Text* w = watchLabel.get()) w->text = watching ? "Pick a run" : "Watch best run";
  if (pk::Text* count = medalCount.get()) {
    const level_record::MedalTally tally = level_record::tally(mode, levels);
    // count[0] holds the levels without a medal and is left out: 1 gold, 2 silver and 3 bronze in
    // 10 levels read "Medals 6 / 10".
    const int any = tally.count[1] + tally.count[2] + tally.count[3];
    count->text = "Medals " + std::to_string(any) + " / " + std::to_string(levels) + "    gold " +
                  std::to_string(tally.count[3]) + "  silver " + std::to_string(tally.count[2]) +
                  "  bronze " + std::to_string(tally.count[1]);
  }
}

// Tests only that something is stored; the run is not decoded.
bool LevelRecordBadges::hasRun(const std::string& mode, int level) {
  return !pk::Prefs::getStringView(store_keys::bestRun(mode, level)).empty();
}

void LevelRecordBadges::ToggleGhosts() {
  // Any stored value other than 1 counts as off, so the next toggle writes 1.
  const int now = store_keys::read(store_keys::kGhosts) == 1 ? 0 : 1;
  if (!pk::Prefs::setInt(store_keys::kGhosts.name, now))
    pk::Log::warning("LevelRecordBadges: the ghost setting could not be saved");
  // The label is reread from the store, so after a failed save it still shows the stored setting.
  Refresh(mode_);
}

void LevelRecordBadges::ToggleWatch() {
  watching = !watching;
  if (LevelSelectionScript* screen = object().getComponent<LevelSelectionScript>())
    screen->SelectMode(mode_);  // the buttons as the mode has them, then this mode's filter
  else
    Refresh(mode_);
}

// Works once per ToggleWatch: watching ends even when the level has no run, and false is returned.
bool LevelRecordBadges::watchLevel(const std::string& mode, int level) {
  if (!watching) return false;
  watching = false;
  watchNext = hasRun(mode, level);
  return watchNext;
}

void LevelRecordBadges::describe(pk::TypeBuilder<LevelRecordBadges>& t) {
  t.field("badges", &LevelRecordBadges::badges)
      .field("medals", &LevelRecordBadges::medals)
      .field("bestTimes", &LevelRecordBadges::bestTimes)
      .field("medalCount", &LevelRecordBadges::medalCount)
      .field("buttons", &LevelRecordBadges::buttons)
      .field("ghostLabel", &LevelRecordBadges::ghostLabel)
      .field("watchLabel", &LevelRecordBadges::watchLabel)
      .field("watching", &LevelRecordBadges::watching)
      .staticField("watchNext", &LevelRecordBadges::watchNext)
      .op("Refresh", &LevelRecordBadges::Refresh)
      .op("ToggleGhosts", &LevelRecordBadges::ToggleGhosts)
      .op("ToggleWatch", &LevelRecordBadges::ToggleWatch);
}
