/*
 * Maps sprite names to ids and back through one fixed table, where an id is the entry's position
 * plus one so that 0 can mean none.
 */
#include "platform/render/sprite_catalog.h"

#include <array>
#include <string>

#include "platform/core/log.h"

namespace pk {

namespace {
// Order fixes the ids; append only.
constexpr std::array<std::string_view, 26> kNames = {
    "coin",   "lock",  "star",   "arrow_left",     "arrow_right", "play",       "gear",
    "heart",  "bolt",  "check",  "close",          "home",        "video",      "gift",
    "pause",  "retry", "circle", "rounded_square", "arrow_up",    "arrow_down", "tree",
    "cactus", "crate", "target", "gamepad",        "skyline"};
}  // namespace

SpriteId spriteByName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<SpriteId>(i + 1);
  }
  Log::warning("unknown sprite \"" + std::string(name) + "\"");
  return 0;
}

std::string_view spriteName(SpriteId id) {
  // The last id equals the table's size, so only larger ones are rejected: 26 is "skyline", 27 is
  // unknown.
  if (id == 0 || id > kNames.size()) return {};
  return kNames[id - 1];
}

std::span<const std::string_view> spriteNames() { return kNames; }

}  // namespace pk
