#pragma once
// The more-apps page's built-in list, shown before any descriptor is: scene data. `AppIcon` is
// the icon's sprite: a PNG or JPEG file under the game's data folder ("promo/icons/x.png") or a
// built-in sprite name. This build reads `AndroidApps` only.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

struct ItemElement {
  std::string AppIcon;
  std::string AppName;
  std::string AppId;

  static void describe(StructBuilder<ItemElement>& b) {
    b.field("AppIcon", &ItemElement::AppIcon)
        .field("AppName", &ItemElement::AppName)
        .field("AppId", &ItemElement::AppId);
  }
};

class ItemLoader : public Component {
 public:
  std::vector<ItemElement> AndroidApps;
  std::vector<ItemElement> IosApps;

  // The sprite name of a built-in row's icon.
  static std::string iconSprite(const std::string& appIcon);

  static void describe(TypeBuilder<ItemLoader>& t) {
    t.field("AndroidApps", &ItemLoader::AndroidApps).field("IosApps", &ItemLoader::IosApps);
  }
};

}  // namespace pk
