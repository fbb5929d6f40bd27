/*
 * Composes the failure text once per enabling and copies it to the labels that are set. The cause
 * is read from the level at that moment, so it must be noted before the banner is activated. If a
 * shooting range exists, its score decides whether the run was close; otherwise the selected
 * runner's distance to an active goal zone does.
 */
#include "play/failure_reason.h"

#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "play/course_zone.h"
#include "play/game_play_script.h"
#include "play/shooting_handler.h"
#include "shell/level/character_manager.h"

void FailureReason::onEnable() {
  const GamePlayScript* level = GamePlayScript::instance.get();
  const FailCause cause = level ? level->failCause : FailCause::None;
  shown = textOf(cause);
  bool close = false;
  int shortBy = 0;
  if (const shootingHandler* range = shootingHandler::instance.get()) {
    close = nearTarget(range->score, range->TotalScores);
    shortBy = range->TotalScores - range->score;
  } else if (const pk::Object* runner = CharacterManager::SelectedPlayer.get()) {
    close = nearGoal(runner->position());
  }
  if (close) {
    shown += '\n';
    std::string_view rest = soClose;
    constexpr std::string_view kShort = "{short}";
    // Each pass moves `rest` past the placeholder it replaced, so the loop ends and several
    // placeholders work. On a course the number is 0.
    for (auto at = rest.find(kShort); at != std::string_view::npos; at = rest.find(kShort)) {
      shown += rest.substr(0, at);
      shown += std::to_string(shortBy);
      rest.remove_prefix(at + kShort.size());
    }
    shown += rest;
  }
  for (const auto& label : labels)
    if (label) label->text = shown;
}

const std::string& FailureReason::textOf(FailCause cause) const {
  switch (cause) {
    case FailCause::Water:
      return water;
    case FailCause::Fall:
      return fall;
    case FailCause::Thorns:
      return thorns;
    case FailCause::KillBlock:
      return killBlock;
    case FailCause::TimeUp:
      return timeUp;
    case FailCause::Bullets:
      return bullets;
    case FailCause::Targets:
      return targets;
    case FailCause::Escaped:
      return escaped;
    case FailCause::None:
      break;
  }
  return other;
}

bool FailureReason::nearGoal(const glm::vec3& at) const {
  std::vector<pk::Component*> zones;
  pk::Engine::current()->scenes().findAll(*pk::typeInfoOf<CourseZone>(), zones);
  for (const pk::Component* c : zones) {
    const auto* zone = static_cast<const CourseZone*>(c);
    if (zone->effect != CourseEffect::Goal || !zone->object().activeInHierarchy()) continue;
    const glm::vec3 goal = zone->object().position();
    const float dx = goal.x - at.x, dz = goal.z - at.z;
    // Squared lengths avoid a root; at the default 10, offsets of 6 and 8 give 36 + 64 = 100 and
    // still count.
    if (dx * dx + dz * dz <= soCloseWithin * soCloseWithin) return true;
  }
  return false;
}

bool FailureReason::nearTarget(int score, int target) const {
  if (target <= 0 || score >= target) return false;  // nothing to fall short of
  // With the default 0.75 and a target of 10 the bar is 7.5: 7 misses, 8 passes.
  return static_cast<double>(score) >= static_cast<double>(soCloseScore) * target;
}
