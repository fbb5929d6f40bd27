/*
 * Handles the runner's trigger zones and the calls made by scene events. start() fills in missing
 * references, and the later operations test theirs for null, so a missing one turns that operation
 * into nothing. Entering a zone leads to pickUp, which passes points to the level controller;
 * staying in one drives the bars from the stick; death goes to the same controller's ShowGameOver.
 * Free climb is looked up on the selected player, not on this object.
 */
#include "play/player_script.h"

#include <cmath>

#include "platform/controller/free_climb.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"
#include "shell/level/character_manager.h"
#include "shell/sound/sound_manager.h"

namespace {

// The world Euler angle about the vertical axis, as the transform reports it (rotations applied
// z, then x, then y), in degrees.
float worldYawDegrees(const glm::quat& q) {
  // The result lies between -180 and 180. A quarter turn about y has w = y = 0.707, so this is
  // atan2(1, 0) = 90 degrees.
  return glm::degrees(
      std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)));
}

}  // namespace

void PlayerScript::start() {
  if (!anim) anim = object().getComponent<pk::Animator>();
  // References already set are kept. The controller is searched for in the scenes, the animator
  // and the input only on this object.
  if (!controllerMotor)
    controllerMotor = pk::Engine::current()->scenes().findFirst<pk::ThirdPersonController>();
  if (!tpInput) tpInput = object().getComponent<pk::ThirdPersonInput>();
  if (!controllerMotor || !tpInput)
    pk::Log::error(
        "PlayerScript on \"" + object().path() +
        "\": no third-person controller or input beside it; the bars and speeds do nothing");
  invoke("ActiveFreeClimb", kFreeClimbDelay);
}

void PlayerScript::ActiveFreeClimb() {
  // Read when the delay is over, so a player selected after start() still counts.
  pk::Object* player = CharacterManager::SelectedPlayer.get();
  pk::FreeClimb* climb = player ? player->getComponent<pk::FreeClimb>() : nullptr;
  if (!climb) {
    pk::Log::warning("PlayerScript: the selected player has no FreeClimb to enable");
    return;
  }
  climb->setEnabled(true);
}

void PlayerScript::changeFreeSpeed(float speed) {
  if (!controllerMotor) return;
  controllerMotor->freeSpeed.walkSpeed = speed;
  controllerMotor->freeSpeed.runningSpeed = speed + kRunOverWalk;
}

void PlayerScript::UnbalancedState(bool status) {
  if (anim) anim->SetBool("unbalanced", status);
}

void PlayerScript::PositionWithAnotherTransform(pk::Object* referenceTransform) {
  if (!referenceTransform) return;
  const glm::vec3 p = object().position();
  // Only x is taken from the reference; height and z stay the runner's own.
  object().setPosition({referenceTransform->position().x, p.y, p.z});
}

void PlayerScript::PlayerDead() {
  if (GamePlayScript* level = GamePlayScript::instance.get()) level->ShowGameOver();
}

void PlayerScript::onTriggerEnter(pk::Collider& other) {
  pk::Object& zone = other.object();
  if (zone.compareTag("point")) pickUp(zone);
}

void PlayerScript::pickUp(pk::Object& zone) {
  if (GamePlayScript* level = GamePlayScript::instance.get()) level->AddPoint(kPickUpPoints);
  if (pk::Object* effectTemplate = PointsTemplate.get()) {
    pk::Engine& engine = *pk::Engine::current();
    pk::Object* effect =
        engine.instantiate(*effectTemplate, zone.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only the pick-up's heading is kept, so the effect stands upright even when the pick-up is
    // tilted.
    effect->setLocalEulerAngles({0.0f, worldYawDegrees(zone.rotation()), 0.0f});
    engine.destroy(effect, kEffectSeconds);
  }
  zone.setActive(false);  // gone: it cannot be collected twice
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->PickUpSound);
}

pk::Animator* PlayerScript::controllerAnimator() {
  if (!monkeyAnim_ && controllerMotor) {
    // The controller's own animator comes first, then one on its object. The id is resolved in the
    // same step, as it belongs to that animator.
    monkeyAnim_ = controllerMotor->animator
                      ? controllerMotor->animator.get()
                      : controllerMotor->object().getComponent<pk::Animator>();
    if (monkeyAnim_) monkeyMoveId_ = monkeyAnim_->floatId("monkeyMove");
  }
  return monkeyAnim_.get();
}

void PlayerScript::onTriggerStay(pk::Collider& other) {
  if (!other.object().compareTag("monkeyMove") || !tpInput) return;
  const float v = tpInput->movementInput.y;
  if (pk::Animator* a = controllerAnimator()) a->setFloat(monkeyMoveId_, v);
  // `val` is refreshed even when nothing moves. At v = 1 and a 0.02 s frame it is 0.01, added to
  // z; v = 0.3 or a backward stick moves nothing.
  val = v * pk::Time::deltaTime() * kBarsRate;
  if (v > kBarsThreshold) {
    const glm::vec3 p = object().position();
    object().setPosition({p.x, p.y, p.z + val});
  }
}

void PlayerScript::describe(pk::TypeBuilder<PlayerScript>& t) {
  t.field("anim", &PlayerScript::anim)
      .field("controllerMotor", &PlayerScript::controllerMotor)
      .field("tpInput", &PlayerScript::tpInput)
      .field("PointsTemplate", &PlayerScript::PointsTemplate)
      .field("val", &PlayerScript::val)
      .op("ActiveFreeClimb", &PlayerScript::ActiveFreeClimb)
      .op("changeFreeSpeed", &PlayerScript::changeFreeSpeed)
      .op("UnbalancedState", &PlayerScript::UnbalancedState)
      .op("PositionWithAnotherTransform", &PlayerScript::PositionWithAnotherTransform)
      .op("PlayerDead", &PlayerScript::PlayerDead);
}
