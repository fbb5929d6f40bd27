/*
 * Fills the success panel from the outcome held by LevelRecords. Refresh runs whenever the panel
 * is enabled and sets its texts, colours and stars from one copy of that outcome, so the outcome
 * must be settled before the panel is shown. A widget reference left empty is skipped.
 */
#include "play/record_panel.h"

#include "play/level_records.h"

namespace {
const pk::Color kLit{{1.0f, 0.79f, 0.24f, 1.0f}};
const pk::Color kDim{{0.78f, 0.8f, 0.86f, 0.55f}};
// A medal's own colour, for its name on the panel.
pk::Color medalColour(Medal m) {
  switch (m) {
    case Medal::Gold:
      return pk::Color{{0.85f, 0.62f, 0.05f, 1.0f}};
    case Medal::Silver:
      return pk::Color{{0.48f, 0.53f, 0.6f, 1.0f}};
    case Medal::Bronze:
      return pk::Color{{0.7f, 0.42f, 0.2f, 1.0f}};
    case Medal::None:
      break;
  }
  return pk::Color{{0.45f, 0.48f, 0.55f, 1.0f}};
}
}  // namespace

void RecordPanel::Refresh() {
  const LevelRecords* r = records.get();
  const RunOutcome o = r ? r->outcome : RunOutcome{};
  // A dash stands for a time that does not exist; a best of 0 means there is none.
  if (timeText) timeText->text = o.valid ? level_record::timeText(o.hundredths) : "-";
  if (bestText) bestText->text = o.best > 0 ? level_record::timeText(o.best) : "-";
  if (medalText) {
    if (!o.medals) {
      medalText->text = "";
    } else if (o.medal == Medal::None) {
      medalText->text = "No medal";
    } else {
      std::string name(level_record::medalName(o.medal));
      // Shifts the first letter to upper case, "gold" to "Gold", and relies on the name being
      // non-empty and starting in lower case.
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      medalText->text = name + " medal";
    }
    medalText->color = medalColour(o.medal);
  }
  if (newRecord) newRecord->setActive(o.valid && o.newRecord);
  if (newRecordText && o.valid && o.newRecord)
    newRecordText->text = o.previousBest > 0
                              ? "New record  -" + level_record::timeText(o.gainHundredths)
                              : "New record";
  // The medal's enum value is its star count: for silver, 2, stars 0 and 1 are lit and star 2 is
  // dimmed.
  const int lit = o.medals ? static_cast<int>(o.medal) : static_cast<int>(stars.size());
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (pk::Image* star = stars[i].get()) star->color = static_cast<int>(i) < lit ? kLit : kDim;
}

void RecordPanel::describe(pk::TypeBuilder<RecordPanel>& t) {
  t.field("records", &RecordPanel::records)
      .field("timeText", &RecordPanel::timeText)
      .field("bestText", &RecordPanel::bestText)
      .field("medalText", &RecordPanel::medalText)
      .field("newRecord", &RecordPanel::newRecord)
      .field("newRecordText", &RecordPanel::newRecordText)
      .field("stars", &RecordPanel::stars)
      .op("Refresh", &RecordPanel::Refresh);
}
