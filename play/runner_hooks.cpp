#include "play/runner_hooks.h"

#include "platform/controller/action_zone.h"
#include "platform/controller/runner_events.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"
#include "shell/sound/sound_manager.h"

namespace runner_hooks {
namespace {

void jumped(const pk::RunnerJumped&) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->JumpSound);
}

void hurt(const pk::RunnerHurt& e) {
  const pk::ThirdPersonController& runner = e.runner;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->HurtSound);
  GamePlayScript* level = GamePlayScript::instance.get();
  if (runner.currentHealth < kHealthOfferBelow && level && level->HealthVideoBtn)
    level->HealthVideoBtn->object().setActive(true);
}

// The last zone entered decides; leaving one keeps the button while another zone's action is in
// reach (a rope's far end reaching a ladder's foot, as on warehouse 1, where it hid and a player
// on the touch controls could not climb). Like the game's other zones, these go by the tag of
// what came in.
void zonePassed(const pk::ActionZonePassed& e) {
  if (!e.runner.object().compareTag("Player")) return;
  if (!e.entered) return actionButtonAfterLeaving(e.runner.object());
  GamePlayScript* level = GamePlayScript::instance.get();
  if (level && level->ActiobButton) level->ActiobButton->object().setActive(e.zone.offersAction());
}

void joystickToPause(const pk::JoystickToPause& e) {
  if (GamePlayScript* level = GamePlayScript::instance.get())
    e.joystick = pk::Ref<pk::PausableInput>(level->_joystick.get());
}

}  // namespace

void actionButtonAfterLeaving(const pk::Object& runner) {
  GamePlayScript* level = GamePlayScript::instance.get();
  if (!level || !level->ActiobButton) return;
  const auto* cc = runner.getComponent<pk::ThirdPersonController>();
  level->ActiobButton->object().setActive(cc && cc->actionInReach());
}

void connect(pk::Events& events) {
  events.listen<pk::RunnerJumped>(jumped);
  events.listen<pk::RunnerHurt>(hurt);
  events.listen<pk::ActionZonePassed>(zonePassed);
  events.listen<pk::JoystickToPause>(joystickToPause);
}

}  // namespace runner_hooks
