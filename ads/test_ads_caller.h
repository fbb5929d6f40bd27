#pragma once
// The advertising diagnostic button panel: one button per network call, for trying the
// networks by hand.
#include "ads/native_ads_controller.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class Test_AdsCaller : public pk::Component {
 public:
  pk::Ref<Native_AdsController> native_AdsController;

  void NativeAdsCall();
  void BannerRequest();
  void ShowApplovineInterstitail();
  void ShowApplovinRewarded();
  void AdmobInterstial();
  void AdmobRewardedVideo();
  void ShowVideo();
  void ShowVideoRewardedAd();

  static void describe(pk::TypeBuilder<Test_AdsCaller>& t);
};
