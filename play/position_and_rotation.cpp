/*
 * Passes a zone's scene events on to the selected player and switches the level's action button as
 * that player comes and goes. start() fetches the player's controller and script once; the align,
 * balance and speed operations go through those two references and do nothing when the matching
 * one is empty.
 */
#include "play/position_and_rotation.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"
#include "play/runner_hooks.h"
#include "shell/level/character_manager.h"

namespace {

// Without an open level, or a button in it, the request is dropped.
void showActionButton(bool on) {
  GamePlayScript* level = GamePlayScript::instance.get();
  if (level && level->ActiobButton) level->ActiobButton->object().setActive(on);
}

}  // namespace

void PositionAndRotation::start() {
  // The selection has to be made before this runs: player and playerScript are not looked up again
  // later.
  pk::Object* selected = CharacterManager::SelectedPlayer.get();
  player = selected ? selected->getComponent<pk::ThirdPersonController>() : nullptr;
  playerScript = selected ? selected->getComponent<PlayerScript>() : nullptr;
}

void PositionAndRotation::ForceRotationToTarget(pk::Object* target) {
  // Reads the selection afresh and copies the target's whole rotation in one step, so it works
  // without a controller.
  pk::Object* selected = CharacterManager::SelectedPlayer.get();
  if (selected && target) selected->setRotation(target->rotation());
}

void PositionAndRotation::RotationToTransform(pk::Object* target) {
  if (player) player->AlignRotation(target);
}

void PositionAndRotation::PositionToTransform(pk::Object* target) {
  if (player) player->AlignPosition(target);
}

void PositionAndRotation::UnbalancedState(bool status) {
  if (playerScript) playerScript->UnbalancedState(status);
}

void PositionAndRotation::changeFreeSpeed(float speed) {
  if (playerScript) playerScript->changeFreeSpeed(speed);
}

void PositionAndRotation::onTriggerEnter(pk::Collider& other) {
  if (other.object().compareTag("Player") && ShowActionBtn) showActionButton(true);
}

// A balance beam's far end reaches a rope's grab zone on forest 10: leaving the beam keeps the
// button there (it hid, and a player on the touch controls could not take the rope).
void PositionAndRotation::onTriggerExit(pk::Collider& other) {
  // ShowActionBtn is not consulted: leaving a zone that did not show the button still asks
  // runner_hooks to settle it.
  if (other.object().compareTag("Player")) runner_hooks::actionButtonAfterLeaving(other.object());
}

void PositionAndRotation::describe(pk::TypeBuilder<PositionAndRotation>& t) {
  t.field("player", &PositionAndRotation::player)
      .field("playerScript", &PositionAndRotation::playerScript)
      .field("ShowActionBtn", &PositionAndRotation::ShowActionBtn)
      .op("ForceRotationToTarget", &PositionAndRotation::ForceRotationToTarget)
      .op("RotationToTransform", &PositionAndRotation::RotationToTransform)
      .op("PositionToTransform", &PositionAndRotation::PositionToTransform)
      .op("UnbalancedState", &PositionAndRotation::UnbalancedState)
      .op("changeFreeSpeed", &PositionAndRotation::changeFreeSpeed);
}
