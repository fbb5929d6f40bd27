/*
 * Runs the first network's three ad formats through static methods over shared static state.
 * AdsIds_GP::awake has to fill the ids, size and position before start reads them, and start
 * derives adPosition and adSize, which RequestBanner then copies into each new banner. Each
 * request builds a new ad object, attaches its handlers and only then loads it. Interstitial and
 * rewarded ads restock themselves, because the close handler requests the next one, and an earned
 * reward is passed on to Data_GP::RewardedAdWatched.
 */
#include "ads/admob_gp.h"

#include <stdexcept>

#include "ads/ads_ids_gp.h"
#include "ads/data_gp.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using pk::AdFormat;
using pk::FirstNetwork;
using pk::Log;

// The order matters: the network starts with appId before any ad is requested, and the anchor and
// size are settled before a banner can use them.
void AdMob_GP::start() {
  FirstNetwork::setPauseAppOnBackground(true);
  FirstNetwork::start(appId);
  pk::Engine::current()->scenes().keepAcrossLoads(object());
  adPosition = anchorOf(bannerPosition);
  // Adaptive has no fixed size, so the width is worked out first and the network is asked for a
  // matching size; sizeOf handles the other values.
  if (bannerSize == BannerSize::Adaptive) {
    const int width = adaptiveWidth(FirstNetwork::safeAreaWidth(),
                                    static_cast<float>(pk::Application::screenWidth()),
                                    FirstNetwork::deviceScale());
    Log::info("requesting width: " + std::to_string(width));
    adSize = FirstNetwork::adaptiveBannerSize(width);
  } else {
    adSize = sizeOf(bannerSize);
  }
  // With AdsStatus false no interstitial exists after start-up, and IsInterstitialReady throws
  // until something calls RequestInterstitial. The rewarded ad is loaded regardless of that
  // switch.
  if (AdsIds_GP::AdsStatus) RequestInterstitial();
  CreateAndLoadRewardedAd();
}

// The return after the switch covers a number outside the named positions, which then gives
// Bottom.
pk::FirstAnchor AdMob_GP::anchorOf(BannerPosition p) {
  switch (p) {
    case BannerPosition::Bottom:
      return pk::FirstAnchor::Bottom;
    case BannerPosition::Top:
      return pk::FirstAnchor::Top;
    case BannerPosition::TopLeft:
      return pk::FirstAnchor::TopLeft;
    case BannerPosition::TopRight:
      return pk::FirstAnchor::TopRight;
    case BannerPosition::BottomLeft:
      return pk::FirstAnchor::BottomLeft;
    case BannerPosition::BottomRight:
      return pk::FirstAnchor::BottomRight;
    case BannerPosition::Center:
      return pk::FirstAnchor::Center;
  }
  return pk::FirstAnchor::Bottom;
}

pk::FirstAdSize AdMob_GP::sizeOf(BannerSize s) {
  switch (s) {
    case BannerSize::Banner:
      return pk::FirstAdSize::Banner();
    case BannerSize::SmartBanner:
      return pk::FirstAdSize::SmartBanner();
    case BannerSize::MediumRectangle:
      return pk::FirstAdSize::MediumRectangle();
    case BannerSize::IABBanner:
      return pk::FirstAdSize::IABBanner();
    case BannerSize::Leaderboard:
      return pk::FirstAdSize::Leaderboard();
    // An adaptive size needs a width that this method does not have, so the case falls out to the
    // plain Banner; start keeps Adaptive away from here.
    case BannerSize::Adaptive:
      break;
  }
  return pk::FirstAdSize::Banner();
}

// A scale of 0 or less is taken as 1, which avoids dividing by zero. For example, a safe area of
// 0, a screen of 1080 and a scale of 2.625 give 1080 / 2.625 = 411.43, so the result is 411.
int AdMob_GP::adaptiveWidth(float safeAreaPixels, float screenPixels, float deviceScale) {
  const float pixels = safeAreaPixels > 0.0f ? safeAreaPixels : screenPixels;
  const float scale = deviceScale > 0.0f ? deviceScale : 1.0f;
  return static_cast<int>(pixels / scale);  // truncates toward zero
}

// Destroys the previous banner before building the next, so repeated calls do not pile up banners.
// Size and anchor are set and the handlers attached before load, so the load starts with all of
// them in place.
void AdMob_GP::RequestBanner() {
  if (bannerView) bannerView->destroy();
  bannerView = FirstNetwork::create(AdFormat::Banner, bannerID);
  bannerView->size = adSize;
  bannerView->anchor = adPosition;
  bannerView->onLoaded.push_back([] { Log::info("HandleAdLoaded event received."); });
  bannerView->onFailedToLoad.push_back([](const std::string& m) {
    Log::info("HandleFailedToReceiveAd event received with message: " + m);
  });
  bannerView->onLoaded.push_back([] { Log::info("HandleAdOpened event received"); });
  bannerView->onClosed.push_back([] { Log::info("HandleAdClosed event received"); });
  bannerView->onLeftApplication.push_back(
      [] { Log::info("HandleAdLeftApplication event received"); });
  bannerView->load(CreateAdRequest());
}

// Keeps the banner object, unlike DestroyBanner, which also clears the pointer so that a later
// hide does nothing.
void AdMob_GP::HideBanner() {
  if (bannerView) bannerView->hide();
}

void AdMob_GP::DestroyBanner() {
  if (bannerView) {
    bannerView->destroy();
    bannerView.reset();
  }
}

// Replaces any earlier interstitial, loaded or not, with a new object that starts loading at once.
void AdMob_GP::RequestInterstitial() {
  if (interstitial) interstitial->destroy();
  interstitial = FirstNetwork::create(AdFormat::Interstitial, interstitialID);
  interstitial->onLoaded.push_back([] { Log::info("HandleInterstitialLoaded event received."); });
  interstitial->onFailedToLoad.push_back([](const std::string& m) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + m);
  });
  interstitial->onOpening.push_back([] { Log::info("HandleInterstitialOpened event received"); });
  // The lambda captures nothing, since the method and its state are static, so it does not depend
  // on the component still existing.
  interstitial->onClosed.push_back([] {
    RequestInterstitial();
    Log::info("HandleInterstitialClosed event received");
  });
  interstitial->onLeftApplication.push_back(
      [] { Log::info("HandleInterstitialLeftApplication event received"); });
  interstitial->load(CreateAdRequest());
}

// This is more than a query: a false answer also replaces the interstitial and starts a new load,
// so a later call may succeed. Callers must be ready for the exception as well.
bool AdMob_GP::IsInterstitialReady() {
  if (!interstitial || interstitial->orphaned())
    throw std::runtime_error("the first network's interstitial has never been requested");
  if (interstitial->isLoaded()) return true;
  RequestInterstitial();
  return false;
}

void AdMob_GP::ShowInterstitial() {
  if (interstitial) interstitial->show();
  RequestInterstitial();
}

void AdMob_GP::CreateAndLoadRewardedAd() {
  // The previous rewarded ad is dropped, not destroyed: a showing one still closes.
  rewardedAd = FirstNetwork::create(AdFormat::Rewarded, rewardedAdID);
  // The grant is chosen when the reward arrives, from the kind held in Data_GP at that moment, not
  // when the ad was loaded.
  rewardedAd->onEarnedReward.push_back([] { Data_GP::RewardedAdWatched(); });
  rewardedAd->onClosed.push_back([] { CreateAndLoadRewardedAd(); });
  rewardedAd->load(CreateAdRequest());
}

// Shows the ad only if it has finished loading. Otherwise it starts a fresh load and returns, and
// the caller gets no sign that nothing was shown.
void AdMob_GP::ShowRewardedAdmob() {
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  CreateAndLoadRewardedAd();
  Log::info("Rewarded ad is not ready yet");
}

// Every load in this class takes its request from here, so the device id is read from the
// configuration again each time.
pk::FirstAdRequest AdMob_GP::CreateAdRequest() {
  return {{pk::Application::config("adTestDeviceId")}};
}

// Drops the three ad objects without calling destroy on them. The ids, size and position stay as
// they are until AdsIds_GP::awake and start write them again.
void AdMob_GP::resetForRelaunch() {
  bannerView.reset();
  interstitial.reset();
  rewardedAd.reset();
}

// The ad objects and the derived adSize and adPosition are not registered, as start and the
// request methods fill them.
void AdMob_GP::describe(pk::TypeBuilder<AdMob_GP>& t) {
  t.staticField("bannerID", &AdMob_GP::bannerID)
      .staticField("interstitialID", &AdMob_GP::interstitialID)
      .staticField("appId", &AdMob_GP::appId)
      .staticField("rewardedAdID", &AdMob_GP::rewardedAdID)
      .staticField("bannerSize", &AdMob_GP::bannerSize)
      .staticField("bannerPosition", &AdMob_GP::bannerPosition)
      .op("RequestBanner", &AdMob_GP::RequestBanner)
      .op("HideBanner", &AdMob_GP::HideBanner)
      .op("DestroyBanner", &AdMob_GP::DestroyBanner)
      .op("RequestInterstitial", &AdMob_GP::RequestInterstitial)
      .op("IsInterstitialReady", &AdMob_GP::IsInterstitialReady)
      .op("ShowInterstitial", &AdMob_GP::ShowInterstitial)
      .op("CreateAndLoadRewardedAd", &AdMob_GP::CreateAndLoadRewardedAd)
      .op("ShowRewardedAdmob", &AdMob_GP::ShowRewardedAdmob);
}
