#pragma once
// The file utilities of one promotion handler: its cache files in the persistent data directory,
// and its icons as textures and sprites.
#include <memory>
#include <string>

#include "platform/core/registry.h"
#include "platform/image/sprite.h"
#include "platform/image/texture2d.h"
#include "promo/promo_family.h"

namespace pk {

namespace PromoFiles {
std::string settingsFilePath(const PromoFamily& f);
std::string imagePath(const PromoFamily& f, int index);
std::shared_ptr<Texture2D> loadPNG(const std::string& filePath);
// A registered sprite's name, or "" with the reason in the error log.
std::string spriteFromTex2d(const std::shared_ptr<Texture2D>& texture, const std::string& key);
// Renames a damaged cache file to "<name>.corrupt-<time>" beside it. True with `aside` set when
// it was moved; false with `error` empty when nothing was there, else with the reason.
bool keepAside(const std::string& path, std::string& aside, std::string& error);
}  // namespace PromoFiles

template <const PromoFamily& F>
class PromoFileUtils {
 public:
  static std::string GetSettingsFilePath() { return PromoFiles::settingsFilePath(F); }
  static bool ConfigFileExists();
  static std::string GetImagePath(int index) { return PromoFiles::imagePath(F, index); }
  static std::shared_ptr<Texture2D> LoadPNG(const std::string& filePath) {
    return PromoFiles::loadPNG(filePath);
  }
  // The sprite is kept under the icon's file name; the result is its name for a UI image.
  static std::string SpriteFromTex2d(const std::shared_ptr<Texture2D>& texture,
                                     const std::string& key) {
    return PromoFiles::spriteFromTex2d(texture, key);
  }
  static std::string GetSprite(int index) {
    const std::string path = GetImagePath(index);
    return SpriteFromTex2d(LoadPNG(path), std::string(F.iconPrefix) + std::to_string(index));
  }

  static void describe(TypeBuilder<PromoFileUtils>& t) {
    t.op("GetSettingsFilePath", &PromoFileUtils::GetSettingsFilePath)
        .op("ConfigFileExists", &PromoFileUtils::ConfigFileExists)
        .op("GetImagePath", &PromoFileUtils::GetImagePath)
        .op("GetSprite", &PromoFileUtils::GetSprite);
  }
};

using SelfCrossPromoUtils = PromoFileUtils<kSelfCrossPromoFamily>;
using NativeAdsUtils = PromoFileUtils<kNativeAdsFamily>;
using GameLink2Utils = PromoFileUtils<kGameLink2Family>;
using GameLink3Utils = PromoFileUtils<kGameLink3Family>;
using IconLinkUtils = PromoFileUtils<kIconLinkFamily>;
// The more-apps page's utilities.
using Utils = PromoFileUtils<kMoreAppsFamily>;

}  // namespace pk

#include "platform/files/file_io.h"
template <const pk::PromoFamily& F>
bool pk::PromoFileUtils<F>::ConfigFileExists() {
  return FileIO::exists(GetSettingsFilePath());
}
