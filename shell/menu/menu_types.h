#pragma once
// Registers the menu screens' components.
namespace pk {
class Registry;
void registerMenuTypes(Registry& registry);
}  // namespace pk
