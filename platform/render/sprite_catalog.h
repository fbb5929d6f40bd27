#pragma once
// The built-in sprites: icons drawn procedurally at start-up. Names are resolved to ids once, when
// data is loaded, so nothing compares strings per frame. No GL here: headless code may use it.
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/render/texture_id.h"

namespace pk {

// Id of a built-in sprite, or 0 (with a warning logged) for an unknown name.
SpriteId spriteByName(std::string_view name);
// Name of a sprite id; "" for 0 or an unknown id.
std::string_view spriteName(SpriteId id);
// Every built-in name; ids are index + 1.
std::span<const std::string_view> spriteNames();

}  // namespace pk
