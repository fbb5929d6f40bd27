/*
 * Settles the advertising configuration in one creation step and pushes it outwards. The order and
 * the switches come from the remote configuration when online and from constants or earlier values
 * when offline; the identifiers come from this component's own fields. They are copied into static
 * members of AdMob_GP, Native_AdsController and Lovin_GP, whose start steps read them later, so
 * the copying must stay in awake.
 */
#include "ads/ads_ids_gp.h"

#include "ads/admob_gp.h"
#include "ads/lovin_gp.h"
#include "ads/native_ads_controller.h"
#include "platform/adsdk/reachability.h"
#include "platform/adsdk/remote_config.h"
#include "platform/adsdk/video_network.h"

void AdsIds_GP::awake() {
  using pk::RemoteConfig;
  if (pk::NetReachability::online()) {
    // The second arguments repeat the fixed offline order 0, 1, 2, 3, 4.
    AdPriority0 = RemoteConfig::getInt("AdPriority0", 0);
    AdPriority1 = RemoteConfig::getInt("AdPriority1", 1);
    AdPriority2 = RemoteConfig::getInt("AdPriority2", 2);
    AdPriority3 = RemoteConfig::getInt("AdPriority3", 3);
    AdPriority4 = RemoteConfig::getInt("AdPriority4", 4);
    CB_Promotion = RemoteConfig::getBool("CB_promotion", false);
    // Both this and AdsStatus start as false in the class. A run that begins offline therefore
    // requests no level banner and no start-up interstitial, although the values passed here are
    // true.
    bannerView = RemoteConfig::getBool("BannerView", true);
    AdsStatus = RemoteConfig::getBool("Ads_Status", true);
  } else {
    // Offline: the fixed order; the switches keep what an earlier online step read.
    AdPriority0 = 0;
    AdPriority1 = 1;
    AdPriority2 = 2;
    AdPriority3 = 3;
    AdPriority4 = 4;
    // Unlike bannerView and AdsStatus, this switch is cleared offline, so an earlier true does not
    // carry over.
    CB_Promotion = false;
  }
  // These are copies: changing a field of this component after awake does not reach the networks'
  // components.
  AdMob_GP::bannerPosition = bannerPosition;
  AdMob_GP::bannerSize = bannerSize;
  AdMob_GP::rewardedAdID = adMobRewarded;
  Native_AdsController::nativeAdsID = adMobNative;
  pk::VideoNetwork::initialize(videoAdsId, /*testMode=*/false);
  AdMob_GP::bannerID = adMobBanner;
  AdMob_GP::interstitialID = adMobInterstitial;
  AdMob_GP::appId = adAppId;
  Lovin_GP::sdkKey = applovinSdkKey;
}

void AdsIds_GP::describe(pk::TypeBuilder<AdsIds_GP>& t) {
  t.field("bannerPosition", &AdsIds_GP::bannerPosition)
      .field("bannerSize", &AdsIds_GP::bannerSize)
      .field("adAppId", &AdsIds_GP::adAppId)
      .field("adMobBanner", &AdsIds_GP::adMobBanner)
      .field("adMobInterstitial", &AdsIds_GP::adMobInterstitial)
      .field("adMobRewarded", &AdsIds_GP::adMobRewarded)
      .field("adMobNative", &AdsIds_GP::adMobNative)
      .field("applovinSdkKey", &AdsIds_GP::applovinSdkKey)
      .field("videoAdsId", &AdsIds_GP::videoAdsId)
      .staticField("CB_Promotion", &AdsIds_GP::CB_Promotion)
      .staticField("bannerView", &AdsIds_GP::bannerView)
      .staticField("AdsStatus", &AdsIds_GP::AdsStatus)
      .staticField("adsCount", &AdsIds_GP::adsCount)
      .staticField("AdPriority0", &AdsIds_GP::AdPriority0)
      .staticField("AdPriority1", &AdsIds_GP::AdPriority1)
      .staticField("AdPriority2", &AdsIds_GP::AdPriority2)
      .staticField("AdPriority3", &AdsIds_GP::AdPriority3)
      .staticField("AdPriority4", &AdsIds_GP::AdPriority4);
}
