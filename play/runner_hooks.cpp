#include "play/runner_hooks.h"

#include "platform/controller/action_zone.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"
#include "shell/sound/sound_manager.h"

namespace runner_hooks {
namespace {

void jumped(pk::ThirdPersonController&) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->JumpSound);
}

void hurt(pk::ThirdPersonController& runner) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->HurtSound);
  GamePlayScript* level = GamePlayScript::instance.get();
  if (runner.currentHealth < kHealthOfferBelow && level && level->HealthVideoBtn)
    level->HealthVideoBtn->object().setActive(true);
}

// The last zone entered or left decides: no count of the zones the runner stands in. Like the
// game's other zones, these go by the tag of what came in.
void zonePassed(pk::ActionZone& zone, pk::Collider& runner, bool entered) {
  if (!runner.object().compareTag("Player")) return;
  GamePlayScript* level = GamePlayScript::instance.get();
  if (level && level->ActiobButton)
    level->ActiobButton->object().setActive(entered && zone.offersAction());
}

pk::Joystick* levelJoystick() {
  GamePlayScript* level = GamePlayScript::instance.get();
  return level ? level->_joystick.get() : nullptr;
}

}  // namespace

void install() {
  pk::ThirdPersonController::jumpHook = jumped;
  pk::ThirdPersonController::hurtHook = hurt;
  pk::ActionZone::playerHook = zonePassed;
  pk::GenericActionZone::levelJoystick = levelJoystick;
}

}  // namespace runner_hooks
