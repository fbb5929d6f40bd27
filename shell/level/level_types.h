#pragma once
// Registers the components of the level scenes' shell side (spawners, environment switch).
namespace pk {
void registerLevelTypes();
}
