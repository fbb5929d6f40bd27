/*
 * Builds the cache paths of a promotion family and turns a cached icon into a registered sprite.
 * loadPNG decodes the file into a texture, and spriteFromTex2d copies that into a sprite stored
 * under the given key. Failure travels as a null texture and then an empty name, so the two calls
 * can be chained without a check between them.
 */
#include "promo/promo_file_utils.h"

#include "platform/core/log.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_io.h"
#include "platform/image/runtime_sprites.h"

namespace pk::PromoFiles {

std::string settingsFilePath(const PromoFamily& f) { return DataDirectory::join(f.settingsFile); }

std::string imagePath(const PromoFamily& f, int index) {
  return DataDirectory::join(std::string(f.iconPrefix) + std::to_string(index) + ".png");
}

std::shared_ptr<Texture2D> loadPNG(const std::string& filePath) {
  // A missing file is not logged here, unlike a failed read or decode.
  if (!FileIO::exists(filePath)) return nullptr;
  std::string bytes, error;
  if (!FileIO::readAll(filePath, bytes, error, ImageLimits{}.maxBytes)) {
    Log::error("icon " + filePath + ": " + error);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(2, 2);
  if (!texture->LoadImage(bytes, error)) {
    Log::error("icon " + filePath + ": " + error);
    return nullptr;
  }
  return texture;
}

std::string spriteFromTex2d(const std::shared_ptr<Texture2D>& texture, const std::string& key) {
  if (!texture) {
    Log::error("cannot make a sprite: the texture is missing");
    return {};
  }
  // A copy without mipmaps, the whole texture, pivot at the centre, 40 pixels per unit.
  auto copy =
      std::make_shared<Texture2D>(texture->width(), texture->height(), texture->format(), false);
  if (!copy->SetPixels(texture->pixels())) {
    Log::error("cannot make a sprite: the texture's pixels do not match its size");
    return {};
  }
  copy->Apply();
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0.0f, 0.0f, static_cast<float>(copy->width()),
                  static_cast<float>(copy->height())};
  sprite->pivot = {0.5f, 0.5f};
  sprite->pixelsPerUnit = 40.0f;
  // The move empties `copy`, so the rectangle above has to take its size first.
  sprite->texture = std::move(copy);
  return RuntimeSprites::add(key, std::move(sprite));
}

}  // namespace pk::PromoFiles
