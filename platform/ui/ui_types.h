#pragma once
// Registers the UI components and the "rect" scene shorthand.
namespace pk {
class Registry;
void registerUiTypes(Registry& registry);
}  // namespace pk
