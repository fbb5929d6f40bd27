#pragma once
// The one place where the game's advertising is configured: the three networks' identifiers
// (scene settings), the banner's anchor and size, and the ordering values and switches read from
// the remote configuration at creation. It hands every value to the component that uses it.
#include <string>

#include "ads/ad_enums.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class AdsIds_GP : public pk::Component {
 public:
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string adAppId;
  std::string adMobBanner;
  std::string adMobInterstitial;
  std::string adMobRewarded;
  std::string adMobNative;
  std::string applovinSdkKey;
  std::string videoAdsId;

  static inline bool CB_Promotion = false;
  static inline bool bannerView = false;
  static inline bool AdsStatus = false;
  static inline int adsCount = 0;
  static inline int AdPriority0 = 0;
  static inline int AdPriority1 = 1;
  static inline int AdPriority2 = 2;
  static inline int AdPriority3 = 3;
  static inline int AdPriority4 = 4;

  // The creation step runs before any component of the scene runs its before-first-frame step.
  void awake() override;

  static void describe(pk::TypeBuilder<AdsIds_GP>& t);
};
