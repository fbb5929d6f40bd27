#pragma once
// The four modes, in one table: the name that prefixes their store keys, the mode number that
// picks their level-button images, the level scene they are played in, the environment a level
// scene shows for them and the title the level grid puts over their levels.
#include <array>
#include <string_view>

enum class ModeEnvironment { Forest, Desert, Warehouse, None };

struct GameMode {
  std::string_view name;        // exact text and case, as stored and compared
  int number;                   // index of the mode's level-button image set
  std::string_view levelScene;  // scene loaded by a level button
  ModeEnvironment environment;  // environment root a level scene activates
  std::string_view title;       // the heading over the mode's level grid
};

inline constexpr std::array<GameMode, 4> kGameModes{{
    {"desert", 0, "GamePlay", ModeEnvironment::Desert, "Desert courses"},
    {"forest", 1, "GamePlay", ModeEnvironment::Forest, "Forest courses"},
    {"warehouse", 2, "GamePlay", ModeEnvironment::Warehouse, "Warehouse courses"},
    {"Shooting", 3, "ShootingLevel", ModeEnvironment::None, "Shooting range"},
}};

// The mode of that exact name, or nullptr: any other name is no mode.
inline const GameMode* findGameMode(std::string_view name) {
  for (const GameMode& m : kGameModes)
    if (m.name == name) return &m;
  return nullptr;
}
