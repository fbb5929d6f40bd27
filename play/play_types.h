#pragma once
// Registers the components of level play (the level controller, its panels' helpers, story
// typing).
namespace pk {
class Registry;
void registerPlayTypes(Registry& registry);
}  // namespace pk
