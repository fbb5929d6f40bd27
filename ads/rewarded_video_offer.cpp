/*
 * Turns a press on a scene control into a rewarded-video request that carries just the kind
 * number, cast without a range check.
 */
#include "ads/rewarded_video_offer.h"

#include "platform/adsdk/rewarded_request.h"

void RewardedVideoOffer::ShowRewardedVideo() {
  pk::RewardedRequest::request(static_cast<pk::RewardKind>(rewardKind));
}

void RewardedVideoOffer::describe(pk::TypeBuilder<RewardedVideoOffer>& t) {
  t.field("rewardKind", &RewardedVideoOffer::rewardKind)
      .op("ShowRewardedVideo", &RewardedVideoOffer::ShowRewardedVideo);
}
