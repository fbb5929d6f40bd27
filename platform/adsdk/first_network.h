#pragma once
// The simulated first ad network: start-up, banners, interstitials and rewarded ads as objects
// that load, report their events on the main thread and show a test ad. Loads fill or fail as
// the ad world says, after its load time; a shown ad closes after the world's ad length.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/ad_world.h"

namespace pk {

enum class FirstAnchor { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct FirstAdSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;
  static FirstAdSize Banner() { return {320, 50, false}; }
  static FirstAdSize SmartBanner() { return {-1, 50, false}; }  // full width
  static FirstAdSize MediumRectangle() { return {300, 250, false}; }
  static FirstAdSize IABBanner() { return {468, 60, false}; }
  static FirstAdSize Leaderboard() { return {728, 90, false}; }
};

// A request names the test devices whose ads are test ads.
struct FirstAdRequest {
  std::vector<std::string> testDevices;
};

class FirstAd : public std::enable_shared_from_this<FirstAd> {
 public:
  using Handler = std::function<void()>;
  using MessageHandler = std::function<void(const std::string&)>;

  FirstAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}

  // Handlers run in the order they were attached.
  std::vector<Handler> onLoaded, onOpening, onClosed, onLeftApplication, onEarnedReward;
  std::vector<MessageHandler> onFailedToLoad, onFailedToShow;

  void load(const FirstAdRequest& request);
  bool isLoaded() const { return loaded_ && !destroyed_; }
  void show();
  void hide() { visible_ = false; }
  void destroy();
  void reportEarnedReward() { fire(onEarnedReward); }

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  bool visible() const { return visible_ && !destroyed_; }
  // True for an ad of an earlier launch: to the game it no longer exists.
  bool orphaned() const { return orphaned_; }
  void orphan() {
    destroy();
    orphaned_ = true;
  }
  FirstAdSize size;
  FirstAnchor anchor = FirstAnchor::Bottom;

 private:
  static void fire(const std::vector<Handler>& hs) {
    for (const Handler& h : hs)
      if (h) h();
  }
  AdFormat format_;
  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool visible_ = false;
  bool orphaned_ = false;
};

class FirstNetwork {
 public:
  static void setPauseAppOnBackground(bool on) { s().pauseOnBackground = on; }
  static void start(const std::string& appId);
  static bool started() { return s().started; }
  static int startCount() { return s().startCount; }
  // Pixels per density-independent unit.
  static float deviceScale() { return s().deviceScale; }
  static void setDeviceScale(float v) { s().deviceScale = v > 0.0f ? v : 1.0f; }
  // The width of the screen's safe area in pixels; 0 when the device reports none.
  static float safeAreaWidth() { return s().safeAreaWidth; }
  static void setSafeAreaWidth(float v) { s().safeAreaWidth = v; }
  // An anchored adaptive banner of that width for the current orientation.
  static FirstAdSize adaptiveBannerSize(int width);
  static std::shared_ptr<FirstAd> create(AdFormat format, const std::string& unitId);
  // The banner on screen, if any (the windowed overlay draws it).
  static std::shared_ptr<FirstAd> visibleBanner();
  // The latest rewarded ad reports the reward earned (the console's `ad first reward`); false
  // when there is none.
  static bool reportRewardEarned();
  static void resetForRelaunch();

 private:
  struct State {
    bool pauseOnBackground = false;
    bool started = false;
    int startCount = 0;
    float deviceScale = 1.0f;
    float safeAreaWidth = 0.0f;
    std::vector<std::weak_ptr<FirstAd>> banners;
    std::vector<std::weak_ptr<FirstAd>> all;
    std::weak_ptr<FirstAd> lastRewarded;
  };
  static State& s();
};

}  // namespace pk
