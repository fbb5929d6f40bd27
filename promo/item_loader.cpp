/*
 * Resolves an icon setting to a sprite name. Text without a known image extension passes through
 * as a name already, while a file is checked, loaded, wrapped in a sprite and registered at run
 * time. Failures are logged and give an empty name.
 */
#include "promo/item_loader.h"

#include "platform/core/log.h"
#include "platform/files/file_io.h"
#include "platform/image/runtime_sprites.h"
#include "platform/image/texture2d.h"
#include "platform/net/url_rules.h"
#include "platform/net/web.h"

namespace pk {

std::string ItemLoader::iconSprite(const std::string& appIcon) {
  // The match is case-sensitive, so "x.PNG" is taken as a sprite name.
  const bool isFile =
      appIcon.ends_with(".png") || appIcon.ends_with(".jpg") || appIcon.ends_with(".jpeg");
  if (!isFile) return appIcon;
  // Only files inside the game's data folder.
  const auto inside = UrlRules::fileInside(
      ParsedUrl{"file", "", (Web::fileRoot() / appIcon).string()}, Web::fileRoot());
  if (!inside) {
    Log::error("ItemLoader: icon outside the game's data: " + appIcon);
    return {};
  }
  std::string bytes, error;
  auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
  // Decoding is tried only after a successful read, so error describes the step that failed.
  if (!FileIO::readAll(inside->string(), bytes, error, ImageLimits{}.maxBytes) ||
      !texture->LoadImage(bytes, error)) {
    Log::error("ItemLoader: icon " + appIcon + ": " + error);
    return {};
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width()),
                  static_cast<float>(texture->height())};
  sprite->pixelsPerUnit = 40.0f;
  sprite->texture = std::move(texture);
  return RuntimeSprites::add("builtin:" + appIcon, std::move(sprite));
}

}  // namespace pk
