#pragma once
// Textures of the sprites made at run time (downloaded icons): uploaded to the renderer the first
// time a UI image shows one, and released once the sprite is retired.
#include <cstdint>
#include <unordered_map>

#include "platform/render/texture_id.h"

namespace pk {

class Renderer;

class RuntimeSpriteTextures {
 public:
  // The texture of a registered sprite's serial (uploaded now if need be); 0 when the sprite is
  // gone or cannot be uploaded.
  TextureId textureFor(std::uint32_t serial);
  // Releases the textures of retired sprites; call once a frame, before drawing.
  void sweep(Renderer& renderer);

 private:
  Renderer* renderer_ = nullptr;
  std::unordered_map<std::uint32_t, TextureId> uploaded_;
  std::uint64_t seenGeneration_ = 0;
};

}  // namespace pk
