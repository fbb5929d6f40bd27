#pragma once
// The main menu: first-run defaults, privacy consent, links, quitting, the daily-reward grants,
// the menu's video offers and the way to the store.
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class MainMenuScript : public pk::Component {
 public:
  pk::Ref<pk::Object> ExitDialouge;
  pk::Ref<pk::Object> loading;
  pk::Ref<pk::Object> privacyDial;
  pk::Ref<pk::Button> doubledailyRewardBtn;
  static inline pk::Ref<MainMenuScript> instance;
  pk::Ref<pk::Text> cashText;
  int doubleCash = 0;
  pk::Ref<pk::Object> MenuEnv;
  pk::Ref<pk::Object> storePanel;  // the store's watch-video rows

  void start() override;
  void onEnable() override;
  void onDisable() override;

  void PlayClicked();
  void LoadNextScene();
  void AcceptPrivacy();
  void Decline();
  void privacyLink();
  void LikeClicked();
  void MoreAppsClicked();
  void ShowExitdialouge();
  void ShowStore();
  void ConfirmExit();
  void ShowRewardedVideo();
  void ShowRewardedVideoDoubleReward();
  void AddCashOnRewardedVideo();
  void DoubleRewardSuccess();
  void Add1000CashOnRewardedVideo();
  void AddCash(int newCash);
  void OnClaimPrizeDailyRewards(int day);

  static void describe(pk::TypeBuilder<MainMenuScript>& t);

 private:
  void refreshCash();
  pk::ScopedConnection claims_;
};
