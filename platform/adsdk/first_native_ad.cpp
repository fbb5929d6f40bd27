#include "platform/adsdk/first_native_ad.h"

#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/first_network.h"

namespace pk {

void FirstNativeLoader::load(const std::string& unitId, Loaded onLoaded, Failed onFailed) {
  AdWorld::after(AdWorld::loadSeconds(), [unitId, onLoaded, onFailed] {
    if (!FirstNetwork::started() || !AdWorld::fills(AdNetwork::First, AdFormat::Banner)) {
      if (onFailed) onFailed("No fill");
      return;
    }
    auto ad = std::make_shared<FirstNativeAd>();
    // The test ad's pictures are built-in sprites, so a panel in the window shows them.
    ad->images = {"gift"};
    ad->headline = "Test ad: " + unitId;
    ad->callToAction = "Install";
    ad->adChoicesLogo = "play";
    ad->body = "This is a test native ad.";
    if (onLoaded) onLoaded(std::move(ad));
  });
}

}  // namespace pk
