/*
 * Drives the second network from text events. Start-up sets the key, initializes, loads a rewarded
 * ad, installs the listener and preloads an interstitial; after that each event adjusts the sound,
 * grants a reward or loads a replacement. Failed rewarded loads are retried up to a limit held in
 * count.
 */
#include "ads/lovin_gp.h"

#include "ads/data_gp.h"
#include "ads/reward_event_text.h"
#include "platform/adsdk/reachability.h"
#include "platform/adsdk/second_network.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/prefs.h"
#include "shell/menu/app_controller_gp.h"

using pk::SecondNetwork;

void Lovin_GP::start() {
  pk::Engine::current()->scenes().keepAcrossLoads(object());
  // The key comes from AdsIds_GP::awake and must be set before initialize.
  SecondNetwork::setSdkKey(sdkKey);
  SecondNetwork::initialize();
  SecondNetwork::loadRewarded();
  // The listener holds a Ref and checks it on each event, so an event arriving after this
  // component has gone is ignored.
  pk::Ref<Lovin_GP> self(this);
  SecondNetwork::setListener(object().name(), [self](const std::string& ev) {
    if (Lovin_GP* l = self.get()) l->onAppLovinEventReceived(ev);
  });
  SecondNetwork::preloadInterstitial();
}

void Lovin_GP::onAppLovinEventReceived(const std::string& ev) {
  if (!pk::NetReachability::online()) return;  // lost, a reward included
  if (pk::Scene* active = pk::Engine::current()->scenes().activeScene()) {
    ActiveSceneName = active->name();
    // Any event received in the menu scene gives the retries a fresh start.
    if (active->buildIndex() == MenuSceneName) count = 0;
  }
  // Matched as a substring, while the other events must match whole; isRewardApproved then decides
  // whether the reward counts.
  if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
    pk::Prefs::setString("a", "rewarded ad is called");
    if (!reward_event_text::isRewardApproved(ev)) return;
    pk::Audio::setListenerVolume(1.0f);
    Data_GP::RewardedAdWatched();
    SecondNetwork::loadRewarded();
  }
  if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
    SecondNetwork::preloadInterstitial();
    AppController_GP::adShowing = false;
    pk::Audio::setListenerVolume(0.0f);
  }
  if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
    AppController_GP::adShowing = true;
    pk::Audio::setListenerVolume(1.0f);
  }
  // A retry happens while count is below kMaxReloads, so the last one leaves the two equal and
  // later failures are not retried until count is reset in the menu.
  if (ev == "LOADFAILED" && count <= kMaxReloads - 1) {
    ++count;
    SecondNetwork::loadRewarded();
  }
}

void Lovin_GP::describe(pk::TypeBuilder<Lovin_GP>& t) {
  t.staticField("sdkKey", &Lovin_GP::sdkKey)
      .field("ActiveSceneName", &Lovin_GP::ActiveSceneName)
      .field("MenuSceneName", &Lovin_GP::MenuSceneName)
      .field("count", &Lovin_GP::count)
      .op("onAppLovinEventReceived", &Lovin_GP::onAppLovinEventReceived);
}
