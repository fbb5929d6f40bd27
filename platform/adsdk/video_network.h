#pragma once
// The simulated video ad network: started with a game id, it has an interstitial video on its
// default placement and a rewarded video on the placement "rewardedVideo"; a show calls its
// result callback once, when the video closes, with Failed, Skipped or Finished.
#include <functional>
#include <string>

#include "platform/adsdk/ad_world.h"

namespace pk {

class VideoNetwork {
 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  using ResultCallback = std::function<void(AdVideoEnd)>;

  static void initialize(const std::string& gameId, bool testMode);
  static bool initialized() { return s().initialized; }
  // Empty placement: the default one.
  static bool isReady(const std::string& placement = {});
  static void show(const std::string& placement = {}, ResultCallback callback = {});
  static void resetForRelaunch() { s() = State{}; }

 private:
  struct State {
    bool initialized = false;
    bool testMode = false;
    std::string gameId;
  };
  static State& s();
};

}  // namespace pk
