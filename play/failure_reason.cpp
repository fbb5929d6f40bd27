#include "play/failure_reason.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "play/course_zone.h"
#include "play/game_play_script.h"
#include "shell/level/character_manager.h"

void FailureReason::onEnable() {
  const GamePlayScript* level = GamePlayScript::instance.get();
  const FailCause cause = level ? level->failCause : FailCause::None;
  shown = textOf(cause);
  const pk::Object* runner = CharacterManager::SelectedPlayer.get();
  if (runner && nearGoal(runner->position())) {
    shown += '\n';
    shown += soClose;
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
    if (dx * dx + dz * dz <= soCloseWithin * soCloseWithin) return true;
  }
  return false;
}
