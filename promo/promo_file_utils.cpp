/*
 * The shared code behind the PromoFileUtils templates, which pass in their family or a finished
 * path. An icon goes from its cache file to a texture, then as a copy into a sprite registered
 * under a key, whose name is handed back for a UI image. Separately, a damaged cache file can be
 * renamed out of the way. Failures come back as null, an empty name or false.
 */
#include "promo/promo_file_utils.h"

#include <ctime>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_io.h"
#include "platform/image/runtime_sprites.h"

namespace pk::PromoFiles {

std::string settingsFilePath(const PromoFamily& f) { return DataDirectory::join(f.settingsFile); }

// The index is the app's position in the descriptor, so index 3 with the prefix "IconAds_" gives
// "IconAds_3.png".
std::string imagePath(const PromoFamily& f, int index) {
  return DataDirectory::join(std::string(f.iconPrefix) + std::to_string(index) + ".png");
}

std::shared_ptr<Texture2D> loadPNG(const std::string& filePath) {
  // A missing file gives null with no log line here, unlike one that cannot be read or decoded.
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
  // Moved last, because the rect above still reads its size through copy.
  sprite->texture = std::move(copy);
  return RuntimeSprites::add(key, std::move(sprite));
}

bool keepAside(const std::string& path, std::string& aside, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is moved too.
  if (!fs::exists(fs::symlink_status(path, ec))) return false;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path + ".corrupt-" + stamp;
  std::string target = base;
  // The stamp is only exact to the second, and a rename can replace an existing file. A taken name
  // is therefore followed by "-2", "-3" and so on up to "-1000" before giving up.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
    if (n > 1000) return error = "no free name beside " + path, false;
    target = base + "-" + std::to_string(n);
  }
  fs::rename(path, target, ec);
  if (ec) return error = "cannot rename " + path + ": " + ec.message(), false;
  aside = target;
  return true;
}

}  // namespace pk::PromoFiles
