/*
 * Makes one advertising call per button, straight on the network classes, AdMob_GP or the native
 * panel, without going through RewardedAdsController. Nothing here stores a reward kind. Buttons
 * that test for readiness first show nothing when no ad is ready.
 */
#include "ads/test_ads_caller.h"

#include "ads/admob_gp.h"
#include "platform/adsdk/second_network.h"
#include "platform/adsdk/video_network.h"
#include "platform/core/log.h"

void Test_AdsCaller::NativeAdsCall() {
  // Asks even while a load is in progress, unlike the panel's own onEnable. With no panel linked,
  // the press does nothing.
  if (native_AdsController) native_AdsController->RequestNativeAd();
}

void Test_AdsCaller::BannerRequest() { AdMob_GP::RequestBanner(); }

void Test_AdsCaller::ShowApplovineInterstitail() {
  if (pk::SecondNetwork::hasPreloadedInterstitial()) pk::SecondNetwork::showInterstitial();
  // Runs on every press, whether or not an ad was shown: with nothing preloaded, the first press
  // only starts a load and a later one can show it.
  pk::SecondNetwork::preloadInterstitial();
}

void Test_AdsCaller::ShowApplovinRewarded() {
  if (pk::SecondNetwork::isRewardedReady()) pk::SecondNetwork::showRewarded();
  // As with the interstitial, the next video is asked for even if none was ready.
  pk::SecondNetwork::loadRewarded();
}

void Test_AdsCaller::AdmobInterstial() {
  // A std::exception from either call ends as a log line and does not leave the button's handler.
  try {
    if (AdMob_GP::IsInterstitialReady()) AdMob_GP::ShowInterstitial();
  } catch (const std::exception& e) {
    pk::Log::error(e.what());
  }
}

void Test_AdsCaller::AdmobRewardedVideo() { AdMob_GP::ShowRewardedAdmob(); }

void Test_AdsCaller::ShowVideo() {
  if (pk::VideoNetwork::isReady()) pk::VideoNetwork::show();
}

void Test_AdsCaller::ShowVideoRewardedAd() {
  using pk::VideoNetwork;
  if (!VideoNetwork::isReady(VideoNetwork::kRewardedPlacement)) return;
  // The panel's own answer: the same three lines as the requester's, and no reward.
  VideoNetwork::show(VideoNetwork::kRewardedPlacement, [](pk::AdVideoEnd end) {
    // Uses nothing of the panel, so the answer can still be logged after the panel has gone.
    switch (end) {
      case pk::AdVideoEnd::Finished:
        pk::Log::info("The ad was successfully shown.");
        break;
      case pk::AdVideoEnd::Skipped:
        pk::Log::info("The ad was skipped before reaching the end.");
        break;
      case pk::AdVideoEnd::Failed:
        pk::Log::error("The ad failed to be shown.");
        break;
    }
  });
}

void Test_AdsCaller::describe(pk::TypeBuilder<Test_AdsCaller>& t) {
  t.field("native_AdsController", &Test_AdsCaller::native_AdsController)
      .op("NativeAdsCall", &Test_AdsCaller::NativeAdsCall)
      .op("BannerRequest", &Test_AdsCaller::BannerRequest)
      .op("ShowApplovineInterstitail", &Test_AdsCaller::ShowApplovineInterstitail)
      .op("ShowApplovinRewarded", &Test_AdsCaller::ShowApplovinRewarded)
      .op("AdmobInterstial", &Test_AdsCaller::AdmobInterstial)
      .op("AdmobRewardedVideo", &Test_AdsCaller::AdmobRewardedVideo)
      .op("ShowVideo", &Test_AdsCaller::ShowVideo)
      .op("ShowVideoRewardedAd", &Test_AdsCaller::ShowVideoRewardedAd);
}
