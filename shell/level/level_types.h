#pragma once
// Registers the level components (runner, environment, level handler).
namespace pk {
class Registry;
void registerLevelTypes(Registry& registry);
}  // namespace pk
