/*
 * Sets the animator's flag, then queues the animator's object for delayed removal.
 */
#include "world/active_drone_flying.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pk {

namespace {
constexpr float kDroneLifeSeconds = 4.0f;
}

void ActiveDroneFlying::start() {
  if (!droneanim) {
    Log::warning("ActiveDroneFlying on \"" + object().name() + "\" has no droneanim");
    return;
  }
  droneanim->SetBool("flyaway", true);
  // Without a current engine nothing is queued, and the drone stays.
  if (Engine* engine = Engine::current()) engine->destroy(&droneanim->object(), kDroneLifeSeconds);
}

}  // namespace pk
