/*
 * Ties each component class to the string name the registry holds for it; the two are independent,
 * so renaming a class leaves its registered name unchanged until the literal here is edited as
 * well.
 */
#include "platform/controller/controller_types.h"

#include "platform/controller/action_zone.h"
#include "platform/controller/free_climb.h"
#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"

namespace pk {

void registerControllerTypes(Registry& registry) {
  registry.add<ThirdPersonController>("ThirdPersonController");
  registry.add<ThirdPersonInput>("ThirdPersonInput");
  registry.add<FreeClimb>("FreeClimb");
  registry.add<CrawlZone>("CrawlZone");
  registry.add<LadderZone>("LadderZone");
  registry.add<RopeZone>("RopeZone");
  registry.add<GenericActionZone>("GenericActionZone");
  registry.add<CrouchZone>("CrouchZone");
  registry.add<HangZone>("HangZone");
}

}  // namespace pk
