#pragma once
// Registers the engine's own components.
namespace pk {
class Registry;
void registerCoreTypes(Registry& registry);
}  // namespace pk
