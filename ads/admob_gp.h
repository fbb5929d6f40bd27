#pragma once
// The first ad network's adapter: start-up, the banner (anchor and size from the configuration,
// the adaptive width from the screen), the interstitial and the rewarded ad. All of its state is
// process-wide; each request replaces the previous ad object.
#include <memory>
#include <string>

#include "ads/ad_enums.h"
#include "platform/adsdk/first_network.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class AdMob_GP : public pk::Component {
 public:
  static inline std::shared_ptr<pk::FirstAd> bannerView;
  static inline std::shared_ptr<pk::FirstAd> interstitial;
  static inline std::shared_ptr<pk::FirstAd> rewardedAd;
  static inline std::string bannerID;
  static inline std::string interstitialID;
  static inline std::string appId;
  static inline std::string rewardedAdID;
  static inline BannerSize bannerSize = BannerSize::Banner;
  static inline BannerPosition bannerPosition = BannerPosition::Bottom;
  static inline pk::FirstAdSize adSize;
  static inline pk::FirstAnchor adPosition = pk::FirstAnchor::Bottom;

  void start() override;

  static void RequestBanner();
  static void HideBanner();
  static void DestroyBanner();
  static void RequestInterstitial();
  // Throws when no interstitial was ever requested (the start-up load switched off).
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static void CreateAndLoadRewardedAd();
  static void ShowRewardedAdmob();
  static pk::FirstAdRequest CreateAdRequest();

  static pk::FirstAnchor anchorOf(BannerPosition p);
  static pk::FirstAdSize sizeOf(BannerSize s);
  // The adaptive banner's width in whole units: the safe area's width in pixels when above 0,
  // else the screen's, over the device scale, truncated toward zero.
  static int adaptiveWidth(float safeAreaPixels, float screenPixels, float deviceScale);
  static void resetForRelaunch();

  static void describe(pk::TypeBuilder<AdMob_GP>& t);
};
