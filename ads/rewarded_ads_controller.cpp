/*
 * Takes a video request from storing its reward kind to reporting the result. The static request
 * works through Instance, which tries the video network and then the second one. Results of the
 * video network reach report, where a finished video calls Data_GP to grant what was stored, so
 * the kind must be stored before the result arrives.
 */
#include "ads/rewarded_ads_controller.h"

#include "ads/admob_gp.h"
#include "ads/data_gp.h"
#include "platform/adsdk/second_network.h"
#include "platform/adsdk/video_network.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/notice.h"

// The first instance to wake takes Instance; a later one leaves it alone but still keeps its own
// object across scene loads.
void RewardedAdsController::awake() {
  if (!Instance) Instance = this;
  pk::Engine::current()->scenes().keepAcrossLoads(object());
}

void RewardedAdsController::request(int kind, bool kindFirst,
                                    const pk::RewardCompletion& completion) {
  // Noted before asking, so the kind counts as requested even when no requester is loaded or no
  // video is ready.
  Data_GP::noteRequested(kind);
  if (kindFirst) Data_GP::storeRequest(kind, completion);
  if (RewardedAdsController* r = Instance.get())
    r->ShowRewardedAd();
  else
    pk::Log::warning("rewarded video (reward kind " + std::to_string(kind) +
                     "): no rewarded-video requester is loaded");
  // With this order, a reward reported during ShowRewardedAd would still use the previously stored
  // kind and completion.
  if (!kindFirst) Data_GP::storeRequest(kind, completion);
}

void RewardedAdsController::ShowRewardedAd() {
  using pk::VideoNetwork;
  if (VideoNetwork::isReady(VideoNetwork::kRewardedPlacement)) {
    // The answer counts even if the requester has gone meanwhile: it only logs and dispatches.
    VideoNetwork::show(VideoNetwork::kRewardedPlacement,
                       [](pk::AdVideoEnd end) { report(static_cast<int>(end)); });
    return;
  }
  if (pk::SecondNetwork::isRewardedReady()) {
    // No callback is passed here, so this result does not come through report.
    pk::SecondNetwork::showRewarded();
    return;
  }
  pk::Log::info("video offer: no ad network has a video ready");
  pk::Notice::post(pk::Notice::kNoVideo);
}

void RewardedAdsController::HandleShowResult(int result) { report(result); }

void RewardedAdsController::report(int result) {
  // A number outside the three known results matches no case and is ignored without a log line.
  switch (static_cast<pk::AdVideoEnd>(result)) {
    case pk::AdVideoEnd::Finished:
      pk::Log::info("The ad was successfully shown.");
      Data_GP::RewardedAdWatched();
      break;
    case pk::AdVideoEnd::Skipped:
      pk::Log::info("The ad was skipped before reaching the end.");
      break;
    case pk::AdVideoEnd::Failed:
      pk::Log::error("The ad failed to be shown.");
      break;
  }
}

// Goes straight to the first network and stores no reward kind, unlike request.
void RewardedAdsController::ShowRewarded() { AdMob_GP::ShowRewardedAdmob(); }

void RewardedAdsController::describe(pk::TypeBuilder<RewardedAdsController>& t) {
  t.staticField("Instance", &RewardedAdsController::Instance)
      .op("ShowRewardedAd", &RewardedAdsController::ShowRewardedAd)
      .op("HandleShowResult", &RewardedAdsController::HandleShowResult)
      .op("ShowRewarded", &RewardedAdsController::ShowRewarded);
}
