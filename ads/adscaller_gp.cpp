/*
 * Decides which interstitial an ad point shows once the connectivity check has answered. A good
 * answer goes to the rule of the location; a bad one goes straight to the first network. The
 * level-end sequence uses count as its slot: a network with nothing to show raises it and calls
 * AdSequence again within the same call, and one that shows an ad sets it back to 0.
 * AdsIds_GP::adsCount is shared by all ad points and decides whether the main menu shows anything.
 */
#include "ads/adscaller_gp.h"

#include <exception>

#include "ads/admob_gp.h"
#include "ads/ads_ids_gp.h"
#include "ads/check_internet_ping_gp.h"
#include "platform/adsdk/reachability.h"
#include "platform/adsdk/second_network.h"
#include "platform/adsdk/video_network.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

using pk::Log;

namespace {

// The slots are 0 to 3. A miss at 3 still raises count to 4, where AdSequence has no case, and
// that ends the recursion.
constexpr int kLastSlot = 3;
constexpr const char* kAdsShowKey = "AdsShow";

// A failure inside one operation ends that operation only; the sequence's steps log its message.
template <class Fn>
void guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
}

// The location rules log the failure itself.
template <class Fn>
void guardedWhole(const char* where, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::error(std::string(where) + ": exception: " + e.what());
  }
}

}  // namespace

void Adscaller_GP::WaitToAdLoad() {
  if (!pk::NetReachability::online()) return;
  CheckInternetPing_GP* check = CheckInternetPing_GP::_instance.get();
  if (!check) {
    Log::warning("Adscaller_GP: no connectivity check is loaded; no ad at this point");
    return;
  }
  // The answer is acted on even when the point's screen has gone meanwhile: then a detached
  // copy with the point's location and step does it.
  pk::Ref<Adscaller_GP> self(this);
  // Copied now, because the component's fields cannot be read once it is gone.
  const AdLocation location = adLocation;
  const int step = count;
  check->CheckInternetConnection([self, location, step](bool ok, const pk::Ping& p) {
    if (Adscaller_GP* a = self.get()) {
      a->InternetResponce(ok, p);
      return;
    }
    // This copy lives on the stack, which is enough because the whole decision runs inside
    // InternetResponce. Its AdloadP is empty, so a failure has no panel to remove.
    Adscaller_GP detached;
    detached.adLocation = location;
    detached.count = step;
    detached.InternetResponce(ok, p);
  });
}

// A failed check skips the location rule and leaves adsCount alone. If the first network has no ad
// ready either, AdmobInterstitail carries on with the next slot, whatever the location is.
void Adscaller_GP::InternetResponce(bool resp, const pk::Ping&) {
  if (resp)
    AdsCall();
  else
    AdmobInterstitail();
}

// From adsCount 0, the first main-menu point only sets it to 1 and the second one shows an ad. A
// selection or level-end point in between also raises it, so the next main-menu point shows an ad
// at once.
void Adscaller_GP::AdsCall() {
  switch (adLocation) {
    case AdLocation::MainMenu:
      if (AdsIds_GP::adsCount >= 1)
        ShowMainMenuAd();
      else
        AdsIds_GP::adsCount = 1;  // the first main-menu point of a run shows nothing
      break;
    case AdLocation::Selection:
      AdsIds_GP::adsCount += 1;
      ShowSelectionAd();
      break;
    case AdLocation::Pause:
      ShowPauseAd();
      break;
    case AdLocation::GameEnd:
      // Written once: a store write costs several times the rest of the decision, and the
      // stored value is the same either way.
      if (pk::Prefs::getInt(kAdsShowKey, 0) != 1) pk::Prefs::setInt(kAdsShowKey, 1);
      AdSequence();
      AdsIds_GP::adsCount += 1;
      break;
  }
}

// IsInterstitialReady throws if no interstitial was requested; the guard logs that and the screen
// carries on.
void Adscaller_GP::ShowMainMenuAd() {
  guardedWhole("ShowMainMenuAd", [] {
    if (AdMob_GP::IsInterstitialReady()) AdMob_GP::ShowInterstitial();
  });
}

void Adscaller_GP::ShowSelectionAd() {
  guardedWhole("ShowSelectionAd", [] {
    if (AdMob_GP::IsInterstitialReady()) AdMob_GP::ShowInterstitial();
  });
}

// Tries the video network, then the second network's preloaded ad. If neither is ready, it
// preloads the second network for a later point and falls back to the first network now.
void Adscaller_GP::ShowPauseAd() {
  guardedWhole("ShowPauseAd", [] {
    if (pk::VideoNetwork::isReady()) {
      pk::VideoNetwork::show();
    } else if (pk::SecondNetwork::hasPreloadedInterstitial()) {
      pk::SecondNetwork::showInterstitial();
    } else {
      pk::SecondNetwork::preloadInterstitial();
      if (AdMob_GP::IsInterstitialReady()) AdMob_GP::ShowInterstitial();
    }
  });
}

// Looks up the network code for the current slot. With the order 0, 1, 2, 3 and nothing ready, the
// walk asks the first network twice, then the video network, then the second network, and stops
// with count at 4.
void Adscaller_GP::AdSequence() {
  guarded([this] {
    switch (count) {
      case 0:
        AdCallMnager(AdsIds_GP::AdPriority0);
        break;
      case 1:
        AdCallMnager(AdsIds_GP::AdPriority1);
        break;
      case 2:
        AdCallMnager(AdsIds_GP::AdPriority2);
        break;
      case 3:
        AdCallMnager(AdsIds_GP::AdPriority3);
        break;
      default:
        break;
    }
  });
}

// Codes 0 and 1 both mean the first network. An unknown code ends the walk, since only the network
// operations raise count.
void Adscaller_GP::AdCallMnager(int adnum) {
  guarded([this, adnum] {
    switch (adnum) {
      case 0:
      case 1:
        AdmobInterstitail();
        break;
      case 2:
        VideoInterstitial();
        break;
      case 3:
        ApplovinInterstial();
        break;
      default:
        break;  // an unknown network code leaves the step empty
    }
  });
}

// An exception from IsInterstitialReady leaves the guard before count changes, so the walk stops
// here instead of moving to the next slot.
void Adscaller_GP::AdmobInterstitail() {
  guarded([this] {
    if (AdMob_GP::IsInterstitialReady()) {
      AdMob_GP::ShowInterstitial();
      count = 0;
      return;
    }
    if (count > kLastSlot) return;
    count += 1;
    AdSequence();
  });
}

// Has its own handler instead of guarded because a failure must also remove the loading panel.
// Failures in later slots are caught inside AdSequence and do not reach it.
void Adscaller_GP::VideoInterstitial() {
  try {
    if (pk::VideoNetwork::isReady()) {
      pk::VideoNetwork::show();
      count = 0;
      return;
    }
    if (count > kLastSlot) return;
    count += 1;
    AdSequence();
  } catch (const std::exception& e) {
    if (AdloadP) pk::Engine::current()->destroy(AdloadP.get());
    Log::error(e.what());
  }
}

// On a miss it starts a preload before moving on, so this network may have an ad ready at a later
// point.
void Adscaller_GP::ApplovinInterstial() {
  guarded([this] {
    if (pk::SecondNetwork::hasPreloadedInterstitial()) {
      pk::SecondNetwork::showInterstitial();
      count = 0;
      return;
    }
    pk::SecondNetwork::preloadInterstitial();
    if (count > kLastSlot) return;
    count += 1;
    AdSequence();
  });
}

void Adscaller_GP::describe(pk::TypeBuilder<Adscaller_GP>& t) {
  t.field("adLocation", &Adscaller_GP::adLocation)
      .field("count", &Adscaller_GP::count)
      .field("AdloadP", &Adscaller_GP::AdloadP)
      .op("WaitToAdLoad", &Adscaller_GP::WaitToAdLoad)
      .op("AdsCall", &Adscaller_GP::AdsCall)
      .op("ShowMainMenuAd", &Adscaller_GP::ShowMainMenuAd)
      .op("ShowSelectionAd", &Adscaller_GP::ShowSelectionAd)
      .op("ShowPauseAd", &Adscaller_GP::ShowPauseAd)
      .op("AdSequence", &Adscaller_GP::AdSequence)
      .op("AdCallMnager", &Adscaller_GP::AdCallMnager)
      .op("AdmobInterstitail", &Adscaller_GP::AdmobInterstitail)
      .op("VideoInterstitial", &Adscaller_GP::VideoInterstitial)
      .op("ApplovinInterstial", &Adscaller_GP::ApplovinInterstial);
}
