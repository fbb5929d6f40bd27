#pragma once
// The rewarded-video requester: asks the video network, then the second network, for a video;
// a finished video is reported to the reward dispatcher. The first registered one lives for the
// whole run.
#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/rewarded_request.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class RewardedAdsController : public pk::Component {
 public:
  static inline pk::Ref<RewardedAdsController> Instance;

  void awake() override;
  void ShowRewardedAd();
  void HandleShowResult(int result);
  void ShowRewarded();

  // The request every video offer makes (the advertising's answer to RewardedVideoRequested):
  // the kind and what the request carries are stored together, before or after asking.
  static void request(int kind, bool kindFirst, const pk::RewardCompletion& completion = {});
  // The three result lines; only Finished calls the reward dispatcher.
  static void report(int result);

  static void describe(pk::TypeBuilder<RewardedAdsController>& t);
};
