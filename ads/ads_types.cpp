/*
 * Gives the registry the advertising classes under fixed names, and an engine setup that ties them
 * to that engine's events. Level events drive the first network's banner; a video request goes to
 * RewardedAdsController, and a finished video comes back through Data_GP. The listeners capture
 * nothing and work on static state, which all engines of the process share.
 */
#include "ads/ads_types.h"

#include "ads/admob_gp.h"
#include "ads/ads_ids_gp.h"
#include "ads/ads_test_gp.h"
#include "ads/adscaller_gp.h"
#include "ads/check_internet_ping_gp.h"
#include "ads/data_gp.h"
#include "ads/destroy_ads_load_pannel.h"
#include "ads/lovin_gp.h"
#include "ads/native_ads_controller.h"
#include "ads/rewarded_ads_controller.h"
#include "ads/rewarded_video_offer.h"
#include "ads/store_script.h"
#include "ads/test_ads_caller.h"
#include "platform/adsdk/rewarded_request.h"
#include "platform/core/engine.h"
#include "shell/common/game_events.h"

namespace pk {

void registerAdsTypes(Registry& r) {
  r.add<AdsIds_GP>("AdsIds_GP");
  r.add<Adscaller_GP>("Adscaller_GP");
  r.add<DestroyAdsLoadPannel>("DestroyAdsLoadPannel");
  r.add<AdsTest_GP>("AdsTest_GP");
  r.add<CheckInternetPing_GP>("CheckInternetPing_GP");
  r.add<AdMob_GP>("AdMob_GP");
  r.add<Lovin_GP>("Lovin_GP");
  r.add<Native_AdsController>("Native_AdsController");
  r.add<Test_AdsCaller>("Test_AdsCaller");
  r.add<RewardedAdsController>("RewardedAdsController");
  r.add<RewardedVideoOffer>("RewardedVideoOffer");
  r.addStatic<Data_GP>("Data_GP");
  r.add<StoreScript>("StoreScript");
  // The level's banner steps and every screen's video requests, in each engine.
  r.addEngineSetup("advertising", [](Engine& engine) {
    Events& events = engine.events();
    Data_GP::connectGrants(events);
    // The switch is read when a level is shown, not at setup, so a value set in between counts.
    events.listen<LevelShown>([](const LevelShown&) {
      if (AdsIds_GP::bannerView) AdMob_GP::RequestBanner();
    });
    // Does not ask the switch, so a banner requested earlier is hidden even if the switch has been
    // turned off since.
    events.listen<LevelLeft>([](const LevelLeft&) { AdMob_GP::HideBanner(); });
    events.listen<RewardedVideoRequested>([](const RewardedVideoRequested& e) {
      RewardedAdsController::request(toInt(e.kind), e.order == RewardedRequest::Order::KindFirst,
                                     e.completion);
    });
  });
}

}  // namespace pk
