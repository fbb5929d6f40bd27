#pragma once
// The simulated second ad network: an SDK key, an interstitial to preload and show, a rewarded
// video to load and show, and a listener that receives the network's events as text on the main
// thread: "LOADEDINTER" / "LOADFAILED" as loads fill or fail, "DISPLAYEDINTER" / "HIDDENINTER"
// around an interstitial, "VIDEOBEGAN", then "REWARDAPPROVEDINFO|1|coins" for a finished video,
// then "VIDEOSTOPPED" around a rewarded video.
#include <functional>
#include <string>

namespace pk {

class SecondNetwork {
 public:
  using Listener = std::function<void(const std::string&)>;

  static void setSdkKey(const std::string& key) { s().sdkKey = key; }
  static void initialize() { s().initialized = true; }
  static bool initialized() { return s().initialized; }
  static void setListener(const std::string& objectName, Listener listener);
  static const std::string& listenerName() { return s().listenerName; }

  static void preloadInterstitial();
  static bool hasPreloadedInterstitial() { return s().interstitialReady; }
  static void showInterstitial();
  static void loadRewarded();
  static bool isRewardedReady() { return s().rewardedReady; }
  static void showRewarded();

  // Delivers one event text to the listener at once, as the network would.
  static void deliver(const std::string& text);
  static void resetForRelaunch() { s() = State{}; }

 private:
  struct State {
    std::string sdkKey;
    bool initialized = false;
    std::string listenerName;
    Listener listener;
    bool interstitialReady = false;
    bool rewardedReady = false;
    int generation = 0;  // pending events of an earlier launch are dropped
  };
  static State& s();
};

}  // namespace pk
