#include "play/course_zone.h"

#include "platform/controller/third_person_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"

namespace {

bool isRunner(const pk::Collider& other) { return other.object().compareTag("Player"); }

// A level's hazards act only while its clock runs: not under the story before the start button
// (the runner stands at the start meanwhile), not after the end. A course without a level (the
// free run) has no clock, and its hazards always act.
bool hazardsAct() { return !GamePlayScript::instance || GamePlayScript::levelRunning(); }

}  // namespace

void CourseZone::awake() {
  if (effect != CourseEffect::Kill) return;
  const pk::Registry& registry = pk::Engine::current()->registry();
  deathType_ = registry.find("PlayerScript");
  // onTriggerEnter tests deathOp_ alone before it dereferences deathType_; that holds because the
  // operation is set only when the type was found.
  deathOp_ = deathType_ ? deathType_->findOp("PlayerDead") : nullptr;
  if (!deathOp_)
    pk::Log::warning("CourseZone \"" + object().path() +
                     "\": no PlayerScript.PlayerDead in this build; the zone ends the level "
                     "through the level controller's failure path");
}

void CourseZone::onTriggerEnter(pk::Collider& other) {
  if (!isRunner(other)) return;
  ++entries;
  pk::Object& runner = other.object();
  switch (effect) {
    case CourseEffect::None:
      break;
    case CourseEffect::Goal:
      if (GamePlayScript* level = GamePlayScript::instance.get()) level->GameCompleteOnReach();
      break;
    case CourseEffect::Kill:
      if (!hazardsAct()) break;
      if (GamePlayScript* level = GamePlayScript::instance.get()) level->failCause = cause;
      if (pk::Component* script = deathOp_ ? runner.getComponent(*deathType_) : nullptr) {
        pk::Engine::guarded("course zone", "PlayerScript.PlayerDead", script,
                            [&] { deathOp_->call(script, {}); });
      } else if (GamePlayScript* level = GamePlayScript::instance.get()) {
        level->ShowGameOver();
      }
      break;
    case CourseEffect::Damage:
      if (!hazardsAct()) break;
      if (auto* cc = runner.getComponent<pk::ThirdPersonController>()) {
        GamePlayScript* level = GamePlayScript::instance.get();
        if (level) level->failCause = cause;  // told only if this hit is the last one
        cc->TakeDamage(damage);
        if (level && !cc->isDead) level->failCause = FailCause::None;
      }
      break;
    case CourseEffect::Respawn:
      if (respawnAt) {
        runner.setPosition(respawnAt->position());
        runner.setRotation(respawnAt->rotation());
        if (auto* cc = runner.getComponent<pk::ThirdPersonController>()) cc->velocity = {};
      } else {
        pk::Log::warning(
            "CourseZone "
            " + object().path() + "
            ": respawn without respawnAt");
      }
      break;
  }
  pk::invokeAll(onPlayerEnter);
}

void CourseZone::onTriggerExit(pk::Collider& other) {
  if (isRunner(other)) pk::invokeAll(onPlayerExit);
}
