/*
 * Registers Collider under the type name that scene data uses.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/collider.h"

namespace pk {

void registerPhysicsTypes(Registry& registry) { registry.add<Collider>("Collider"); }

}  // namespace pk
