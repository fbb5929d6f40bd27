/*
 * Takes simulated ads from creation through load and show to their end. create registers an ad in
 * weak lists, load and show leave the waiting to AdWorld, and the outcomes come back as handler
 * calls. The lists own nothing: an ad lives while its creator, or its end callback during a show,
 * holds it. The network must be started by the time a load completes, or that load fails.
 */
#include "platform/adsdk/first_network.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pk {

FirstNetwork::State& FirstNetwork::s() {
  static State st;
  return st;
}

void FirstNetwork::start(const std::string& appId) {
  s().started = true;
  ++s().startCount;
  Log::info("first ad network: started for application " + appId);
}

// The division is in whole numbers: width 320 gives height 50, 400 gives 62, and 728 gives 113,
// which is cut to 90.
FirstAdSize FirstNetwork::adaptiveBannerSize(int width) {
  // Adaptive banners keep about the standard banner's proportions, within 50..90 units high.
  const int height = std::clamp(width * 50 / 320, 50, 90);
  return {width, height, true};
}

std::shared_ptr<FirstAd> FirstNetwork::create(AdFormat format, const std::string& unitId) {
  auto ad = std::make_shared<FirstAd>(format, unitId);
  if (format == AdFormat::Banner) {
    auto& list = s().banners;
    // Ads that no longer exist are pruned at each creation, so the weak list does not keep growing
    // with dead entries.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }),
               list.end());
    list.push_back(ad);
  }
  if (format == AdFormat::Rewarded) s().lastRewarded = ad;
  auto& all = s().all;
  all.erase(std::remove_if(all.begin(), all.end(), [](auto& w) { return w.expired(); }), all.end());
  all.push_back(ad);
  return ad;
}

std::shared_ptr<FirstAd> FirstNetwork::visibleBanner() {
  // The search follows creation order, so with two visible banners the older one is returned.
  for (auto& w : s().banners)
    if (auto b = w.lock(); b && b->visible()) return b;
  return nullptr;
}

bool FirstNetwork::reportRewardEarned() {
  auto ad = s().lastRewarded.lock();
  if (!ad) return false;
  ad->reportEarnedReward();
  return true;
}

void FirstNetwork::resetForRelaunch() {
  // The ads are orphaned before the state is replaced, because that empties the list through which
  // they are reached.
  for (auto& w : s().all)
    if (auto ad = w.lock()) ad->orphan();
  const float scale = s().deviceScale;
  const float safe = s().safeAreaWidth;
  s() = State{};
  s().deviceScale = scale;
  s().safeAreaWidth = safe;
}

void FirstAd::load(const FirstAdRequest&) {
  // A weak reference lets a pending load lapse when the owner drops the ad. The ad must already be
  // held by a shared_ptr, as create() makes it.
  std::weak_ptr<FirstAd> self = shared_from_this();
  AdWorld::after(AdWorld::loadSeconds(), [self] {
    auto ad = self.lock();
    if (!ad || ad->destroyed_) return;
    if (!FirstNetwork::started()) {
      for (const MessageHandler& h : ad->onFailedToLoad)
        if (h) h("the network is not started");
      return;
    }
    if (AdWorld::fills(AdNetwork::First, ad->format_)) {
      ad->loaded_ = true;
      if (ad->format_ == AdFormat::Banner) ad->visible_ = true;  // a banner shows by itself
      // The flags are set before the handlers run, so an onLoaded handler can call show() at once.
      fire(ad->onLoaded);
    } else {
      for (const MessageHandler& h : ad->onFailedToLoad)
        if (h) h("No fill");
    }
  });
}

void FirstAd::show() {
  if (!isLoaded() || format_ == AdFormat::Banner) return;
  // One load serves one show; showing again needs another load.
  loaded_ = false;
  AdWorld::recordShown(AdNetwork::First, format_);
  // A finished rewarded ad reports its reward before it closes; a skipped one only closes.
  std::shared_ptr<FirstAd> keep = shared_from_this();
  // The callback holds the ad strongly, so it can report its end even if the owner lets go
  // meanwhile. The planned end is read now, and a later setResult does not change it.
  AdWorld::present(AdNetwork::First, format_, AdWorld::durationSeconds(),
                   AdWorld::result(AdNetwork::First), [keep](AdVideoEnd end) {
                     if (keep->format_ == AdFormat::Rewarded && end == AdVideoEnd::Finished)
                       fire(keep->onEarnedReward);
                     fire(keep->onClosed);
                   });
  // This runs inside show(), while the timed end waits for a later tick, so even an ad of zero
  // length opens before its timer closes it.
  fire(onOpening);
}

void FirstAd::destroy() {
  destroyed_ = true;
  loaded_ = false;
  visible_ = false;
}

}  // namespace pk
