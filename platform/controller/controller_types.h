#pragma once
// Registers the runner's controller, its input, free climbing and the action zones.
namespace pk {
class Registry;
void registerControllerTypes(Registry& registry);
}  // namespace pk
