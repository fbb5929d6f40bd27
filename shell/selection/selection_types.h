#pragma once
// Registers the character, outfit and level selection components.
namespace pk {
class Registry;
void registerSelectionTypes(Registry& registry);
}  // namespace pk
