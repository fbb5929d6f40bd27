/*
 * Finds the scene's controller once at start and calls its LeaveCrouch whenever a player-tagged
 * collider enters.
 */
#include "play/exit_crouch.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

void ExitCrouch::start() {
  player = pk::Engine::current()->scenes().findFirst<pk::ThirdPersonController>();
}

void ExitCrouch::onTriggerEnter(pk::Collider& other) {
  if (other.object().compareTag("Player") && player) player->LeaveCrouch();
}
