/*
 * Keeps one renderer texture per sprite serial. sweep stores the renderer that textureFor uploads
 * with, so before the first sweep textureFor returns 0. The map is walked for retired sprites only
 * when the generation number has changed.
 */
#include "platform/view/runtime_sprite_textures.h"

#include "platform/image/runtime_sprites.h"
#include "platform/render/renderer.h"

namespace pk {

TextureId RuntimeSpriteTextures::textureFor(std::uint32_t serial) {
  auto it = uploaded_.find(serial);
  if (it != uploaded_.end()) return it->second;
  const Sprite* sprite = RuntimeSprites::bySerial(serial);
  // Nothing is stored on this path, so a later call tries again.
  if (!renderer_ || !sprite || !sprite->texture) return 0;
  const Texture2D& t = *sprite->texture;
  const TextureId id = renderer_->createTexture(t.width(), t.height(), t.pixels().data());
  uploaded_.emplace(serial, id);  // a failed upload (0) is not retried every frame
  return id;
}

void RuntimeSpriteTextures::sweep(Renderer& renderer) {
  renderer_ = &renderer;
  if (seenGeneration_ == RuntimeSprites::generation()) return;
  seenGeneration_ = RuntimeSprites::generation();
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (!RuntimeSprites::bySerial(it->first)) {
      // An entry may hold 0 from a failed upload, with no texture to destroy.
      if (it->second) renderer.destroyTexture(it->second);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pk
