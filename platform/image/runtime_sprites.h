#pragma once
// Sprites made while the game runs (downloaded icons), reachable from UI images by name. Each
// is registered under a key (its cache file); registering a key again retires the sprite it had,
// so the table holds one sprite per key however often an icon is shown. Names carry a serial
// ("SelfCrossPromo_0.png#7") that the renderer resolves once, not per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/sprite.h"

namespace pk {

class RuntimeSprites {
 public:
  static std::string add(std::string_view key, std::shared_ptr<const Sprite> sprite);
  // The serial of a registered sprite name, 0 when the name is not (or no longer) registered.
  static std::uint32_t serialOf(std::string_view name);
  static const Sprite* bySerial(std::uint32_t serial);
  // Bumped whenever a sprite is retired (so caches of uploaded textures can sweep).
  static std::uint64_t generation();
  static std::size_t count();
  static void clear();
};

}  // namespace pk
