#pragma once
#include <cstdint>

namespace pk {
// A texture made by the renderer; 0 means "no texture".
using TextureId = std::uint32_t;
// A built-in sprite (see sprite_catalog.h); 0 means "no sprite".
using SpriteId = std::uint16_t;
}  // namespace pk
