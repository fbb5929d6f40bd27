/*
 * Acts out the network on top of AdWorld. A load is a delayed call that ends by setting a ready
 * flag or delivering a failure; a show uses up that flag, records itself and hands the video to
 * AdWorld::present. Flags, listener and start-up state share one State.
 */
#include "platform/adsdk/second_network.h"

#include "platform/adsdk/ad_world.h"

namespace pk {

SecondNetwork::State& SecondNetwork::s() {
  static State st;
  return st;
}

void SecondNetwork::setListener(const std::string& objectName, Listener listener) {
  s().listenerName = objectName;
  s().listener = std::move(listener);
}

void SecondNetwork::deliver(const std::string& text) {
  // A copy: the listener may replace itself while it runs.
  Listener l = s().listener;
  if (l) l(text);
}

void SecondNetwork::preloadInterstitial() {
  AdWorld::after(AdWorld::loadSeconds(), [] {
    // Tested when the delay ends, not when the load is asked for, so a load requested shortly
    // before initialize() can still fill.
    if (!s().initialized) return;
    if (AdWorld::fills(AdNetwork::Second, AdFormat::Interstitial)) {
      s().interstitialReady = true;
      deliver("LOADEDINTER");
    } else {
      deliver("LOADFAILED");
    }
  });
}

void SecondNetwork::showInterstitial() {
  if (!s().interstitialReady) return;
  // One load pays for one show: a second call without a new load returns with no event.
  s().interstitialReady = false;
  AdWorld::recordShown(AdNetwork::Second, AdFormat::Interstitial);
  AdWorld::present(AdNetwork::Second, AdFormat::Interstitial, AdWorld::durationSeconds(),
                   AdVideoEnd::Finished, [](AdVideoEnd) { deliver("HIDDENINTER"); });
  deliver("DISPLAYEDINTER");
}

void SecondNetwork::loadRewarded() {
  AdWorld::after(AdWorld::loadSeconds(), [] {
    if (!s().initialized) return;
    if (AdWorld::fills(AdNetwork::Second, AdFormat::Rewarded)) {
      s().rewardedReady = true;
    } else {
      deliver("LOADFAILED");
    }
  });
}

void SecondNetwork::showRewarded() {
  if (!s().rewardedReady) return;
  s().rewardedReady = false;
  AdWorld::recordShown(AdNetwork::Second, AdFormat::Rewarded);
  AdWorld::present(AdNetwork::Second, AdFormat::Rewarded, AdWorld::durationSeconds(),
                   AdWorld::result(AdNetwork::Second), [](AdVideoEnd end) {
                     // The reward text goes out before the stop, so a listener already knows the
                     // outcome when VIDEOSTOPPED arrives.
                     if (end == AdVideoEnd::Finished) deliver("REWARDAPPROVEDINFO|1|coins");
                     deliver("VIDEOSTOPPED");
                   });
  deliver("VIDEOBEGAN");
}

}  // namespace pk
