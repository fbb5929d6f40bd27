#pragma once
// Registers every component type of the game with the registry (once per process).
namespace pk {
void registerGameTypes();
}
