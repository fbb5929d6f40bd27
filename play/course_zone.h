#pragma once
// CourseZone: a trigger volume of a course that reacts to the runner (an object tagged
// "Player") and to nothing else.
//
//   goal    the level's goal: GamePlayScript.GameCompleteOnReach (which ignores a second touch)
//   kill    the runner's PlayerScript.PlayerDead (the water under a course, a deadly hazard)
//   damage  one damage step of `damage` on the runner's controller per entry
//   respawn the runner is put back at `respawnAt` (the free run's water: no level to fail)
//   none    only the bindings
//
// A level's kill and damage zones act only while its clock runs (from the start button to the
// end); a course without a level controller (the free run) has them act at any time.
//
// After the effect, `onPlayerEnter` / `onPlayerExit` run in order (a balance beam's wobble, a
// speed change). The runner's operations are resolved through the registry when the zone
// wakes, so a build without them logs once and the kill zone falls back to the level's
// failure path.
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "play/fail_cause.h"

enum class CourseEffect : unsigned char { None, Goal, Kill, Damage, Respawn };
template <>
struct pk::EnumNames<CourseEffect> {
  static constexpr pk::EnumName<CourseEffect> table[] = {
      {CourseEffect::None, "none"},       {CourseEffect::Goal, "goal"},
      {CourseEffect::Kill, "kill"},       {CourseEffect::Damage, "damage"},
      {CourseEffect::Respawn, "respawn"},
  };
};

class CourseZone : public pk::Component {
 public:
  CourseEffect effect = CourseEffect::None;
  int damage = 0;
  FailCause cause = FailCause::None;  // kill, damage: how the failure panel tells a death here
  pk::Ref<pk::Object> respawnAt;      // respawn: where the runner is put back (its feet, facing +z)
  std::vector<pk::Binding> onPlayerEnter;
  std::vector<pk::Binding> onPlayerExit;
  int entries = 0;  // runner entries so far (read by tests and the bot's report)

  void awake() override;
  void onTriggerEnter(pk::Collider& other) override;
  void onTriggerExit(pk::Collider& other) override;

  static void describe(pk::TypeBuilder<CourseZone>& t) {
    t.field("effect", &CourseZone::effect)
        .field("damage", &CourseZone::damage)
        .field("cause", &CourseZone::cause)
        .field("respawnAt", &CourseZone::respawnAt)
        .field("onPlayerEnter", &CourseZone::onPlayerEnter)
        .field("onPlayerExit", &CourseZone::onPlayerExit)
        .field("entries", &CourseZone::entries);
  }

 private:
  const pk::TypeInfo* deathType_ = nullptr;
  const pk::OpInfo* deathOp_ = nullptr;
};
