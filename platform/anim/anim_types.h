#pragma once
// Registers the animation components.
namespace pk {
class Registry;
void registerAnimTypes(Registry& registry);
}  // namespace pk
