#pragma once
// The game's icon, drawn from shapes at any size: the launcher's icons are made from it at build
// time and the window shows it too, so both are always the same picture.
#include <cstdint>
#include <vector>

namespace pk {

// size x size pixels, RGBA, rows from the top; transparent outside the rounded tile.
std::vector<std::uint8_t> drawGameIcon(int size);

}  // namespace pk
