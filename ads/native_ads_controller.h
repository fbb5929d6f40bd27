#pragma once
// The native-ad panel: requests a native ad of the first network when enabled and fills the
// panel's image, texts and button with it once loaded: at once when the panel is live, else as
// soon as it is enabled again (`unifiedNativeAdLoaded` says an ad waits). Nothing per frame.
#include <memory>
#include <string>

#include "ads/ad_enums.h"
#include "platform/adsdk/first_native_ad.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Native_AdsController : public pk::Component {
 public:
  bool unifiedNativeAdLoaded = false;
  std::shared_ptr<pk::FirstNativeAd> nativeAd;
  std::shared_ptr<pk::FirstNativeAd> newNativeAd;
  pk::Ref<pk::Image> mainImage;
  pk::Ref<pk::Text> headline;
  pk::Ref<pk::Text> text_btn;
  pk::Ref<pk::Image> adChoice;
  pk::Ref<pk::Text> mainBodyText;
  AdStatus adStatus = AdStatus::FirstCall;
  pk::Ref<pk::Object> nativePanel;
  static inline std::string nativeAdsID;

  void onEnable() override;
  void RequestNativeAd();

  static void describe(pk::TypeBuilder<Native_AdsController>& t);

 private:
  // Puts the waiting ad on the panel, when there is one and the panel is live.
  void showLoadedAd();
};
