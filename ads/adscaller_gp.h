#pragma once
// An ad point: when its object is enabled (its screen or panel opens) it checks the connection
// and, on the answer, tries to show an interstitial by the rule of its location. The end of a
// level walks the remotely ordered sequence across the three networks.
#include "ads/ad_enums.h"
#include "platform/adsdk/network_ping.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

class Adscaller_GP : public pk::Component {
 public:
  AdLocation adLocation = AdLocation::MainMenu;
  int count = 0;
  pk::Ref<pk::Object> AdloadP;

  void onEnable() override { WaitToAdLoad(); }

  void WaitToAdLoad();
  void InternetResponce(bool resp, const pk::Ping& p);
  void AdsCall();
  void ShowMainMenuAd();
  void ShowSelectionAd();
  void ShowPauseAd();
  void AdSequence();
  void AdCallMnager(int adnum);
  void AdmobInterstitail();
  void VideoInterstitial();
  void ApplovinInterstial();

  static void describe(pk::TypeBuilder<Adscaller_GP>& t);
};
