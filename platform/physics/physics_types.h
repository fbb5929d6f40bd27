#pragma once
// Registers the physics components.
namespace pk {
class Registry;
void registerPhysicsTypes(Registry& registry);
}  // namespace pk
