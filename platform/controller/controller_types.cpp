/*
 * Registers the runner's components under the names the registry knows them by, with the
 * pausable-input interface ahead of them.
 */
#include "platform/controller/controller_types.h"

#include "platform/controller/action_zone.h"
#include "platform/controller/free_climb.h"
#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"
#include "platform/input/pausable_input.h"

namespace pk {

void registerControllerTypes(Registry& registry) {
  // Before the zones: a generic zone's `joystick` field refers to one.
  registry.addInterface<PausableInput>("PausableInput");
  registry.add<ThirdPersonController>("ThirdPersonController");
  registry.add<ThirdPersonInput>("ThirdPersonInput");
  registry.add<FreeClimb>("FreeClimb");
  // ActionZone itself is abstract and gets no entry; its `end` and `speed` fields are described
  // again by each concrete zone through describeZone.
  registry.add<CrawlZone>("CrawlZone");
  registry.add<LadderZone>("LadderZone");
  registry.add<RopeZone>("RopeZone");
  registry.add<GenericActionZone>("GenericActionZone");
  registry.add<CrouchZone>("CrouchZone");
  registry.add<HangZone>("HangZone");
}

}  // namespace pk
