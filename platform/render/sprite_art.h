#pragma once
// Draws the built-in sprites into RGBA cells (internal to the renderer). Icons are white masks
// so the tint colours them; the coin carries its own colours.
#include <cstdint>
#include <vector>

#include "platform/render/texture_id.h"

namespace pk {

struct SpriteSheet {
  int cell = 0;  // square cell size in pixels
  int columns = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
};

SpriteSheet drawSpriteSheet(int cell);

}  // namespace pk
