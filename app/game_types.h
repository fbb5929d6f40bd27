#pragma once
// Every component type of the game, registered into `registry`: one line per folder.
namespace pk {
class Registry;
void registerGameTypes(Registry& registry);
}  // namespace pk
