/*
 * Runs the menu screen: start() seeds the first-run settings and shows the balance and the privacy
 * panel, and the buttons then open links, panels, scenes or video offers. A daily claim arrives
 * through a signal held while the menu is enabled; cash days also store their amount in
 * doubleCash, which DoubleRewardSuccess pays out later. Cash payouts go through
 * DatabaseManager::SetCash and are followed by refreshCash, so the label shows the stored balance.
 */
#include "shell/menu/main_menu_script.h"

#include "platform/adsdk/rewarded_request.h"
#include "platform/app/application.h"
#include "platform/app/store_links.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/rewards/daily_rewards.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "platform/ui/notice.h"
#include "shell/common/scene_flow.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/store_keys.h"
#include "shell/sound/sound_manager.h"

void MainMenuScript::start() {
  screen::show(MenuEnv, true);
  // The reward grants in menu_types.cpp look the menu up through this static reference, so they
  // can reach this menu only from here on.
  instance = this;
  if (SoundManager* sound = SoundManager::Instance(); sound && sound->MainMenuSound)
    sound->MainMenuSound->Play();  // from its beginning, even when it is playing
  // A stored 0 means the game has not run yet. The flag is set along with full volume, so later
  // starts skip this block and keep the player's own sound setting.
  if (store_keys::read(store_keys::kFirstRun) == 0) {
    pk::Prefs::setInt(store_keys::kFirstRun.name, 1);
    pk::Prefs::setFloat(store_keys::kSound.name, 1.0f);
  }
  refreshCash();
  // Also hides the panel once consent is stored, whatever state the scene left it in.
  screen::show(privacyDial, store_keys::read(store_keys::kPrivacy) == 0);
}

void MainMenuScript::onEnable() {
  // The handler captures this menu, so the connection must not outlast it; onDisable drops it, and
  // a claim made while the menu is disabled is not paid here.
  claims_ = pk::DailyRewards::claimed().connect([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void MainMenuScript::onDisable() { claims_.disconnect(); }

void MainMenuScript::refreshCash() {
  // The balance is read back rather than cached, so whoever changes the cash has to call this
  // afterwards.
  if (cashText) cashText->text = std::to_string(DatabaseManager::GetCash());
}

void MainMenuScript::PlayClicked() {
  screen::show(loading, true);
  // The loading panel gets two seconds on screen before the scene load replaces the menu. The call
  // is by name, so renaming the method means changing this string too.
  invoke("LoadNextScene", 2.0f);
}

void MainMenuScript::LoadNextScene() { scene_flow::load(scene_flow::kCharacterSelection); }

void MainMenuScript::AcceptPrivacy() {
  // start() tests this value against 0, so the panel stays hidden on later visits to the menu.
  pk::Prefs::setInt(store_keys::kPrivacy.name, 1);
  screen::show(privacyDial, false);
}

void MainMenuScript::Decline() { pk::Application::quit(); }

void MainMenuScript::privacyLink() {
  if (!pk::Application::openURL(pk::Application::config("privacyUrl")))
    pk::Notice::post(pk::Notice::kLinkNotOpened);
}

void MainMenuScript::LikeClicked() {
  if (!pk::Application::openURL(pk::marketDetailsUrl(pk::Application::packageId())))
    pk::Notice::post(pk::Notice::kLinkNotOpened);
}

void MainMenuScript::MoreAppsClicked() {
  if (!pk::Application::openURL(pk::storeWebPageUrl(pk::Application::config("storeHost"),
                                                    "/store/apps/developer",
                                                    pk::Application::config("developerId"))))
    pk::Notice::post(pk::Notice::kLinkNotOpened);
}

void MainMenuScript::ShowExitdialouge() { screen::show(ExitDialouge, true); }

void MainMenuScript::ShowStore() { screen::show(storePanel, true); }

void MainMenuScript::ConfirmExit() { pk::Application::quit(); }

// The menu's two offers ask first and store the kind right after: the grant arrives only once
// the video has played, when the kind is in place.
void MainMenuScript::ShowRewardedVideo() {
  pk::RewardedRequest::request(pk::RewardKind::MenuCash, *this,
                               &MainMenuScript::AddCashOnRewardedVideo,
                               pk::RewardedRequest::Order::AskFirst);
}

void MainMenuScript::ShowRewardedVideoDoubleReward() {
  pk::RewardedRequest::request(pk::RewardKind::DoubleDailyReward, *this,
                               &MainMenuScript::DoubleRewardSuccess,
                               pk::RewardedRequest::Order::AskFirst);
}

void MainMenuScript::AddCashOnRewardedVideo() {
  // The MenuCash fallback in menu_types.cpp pays the same 500 when no menu is present; change both
  // together.
  DatabaseManager::SetCash(500);
  refreshCash();
}

void MainMenuScript::DoubleRewardSuccess() {
  // The button is locked before the payout, so the same day's amount cannot be asked for again
  // with it.
  if (doubledailyRewardBtn) doubledailyRewardBtn->interactable = false;
  // Pays the amount the last cash day stored: a day 3 claim pays 5000 and sets doubleCash to 5000,
  // so the video then pays another 5000.
  DatabaseManager::SetCash(doubleCash);
  refreshCash();
}

void MainMenuScript::Add1000CashOnRewardedVideo() {
  // The amount is 1500, the same as the MenuBigCash fallback in menu_types.cpp; the two have to
  // stay equal.
  DatabaseManager::SetCash(1500);
  refreshCash();
}

void MainMenuScript::AddCash(int newCash) {
  DatabaseManager::SetCash(newCash);
  refreshCash();
}

void MainMenuScript::OnClaimPrizeDailyRewards(int day) {
  // Days 2, 5 and 7 unlock characters and have no cash to double. They leave doubleCash at its
  // earlier value, so locking the button is what keeps that old amount from being offered again.
  auto lockDouble = [&] {
    if (doubledailyRewardBtn) doubledailyRewardBtn->interactable = false;
  };
  switch (day) {
    case 1:
      AddCash(1000);
      doubleCash = 1000;
      break;
    case 2:
      lockDouble();
      pk::Prefs::setInt(store_keys::characterStatus(4), 1);
      break;
    case 3:
      AddCash(5000);
      doubleCash = 5000;
      break;
    case 4:
      AddCash(8000);
      doubleCash = 8000;
      break;
    case 5: {
      lockDouble();
      pk::PrefTransaction grant;  // both runners or neither; part of the claim when claimed
      pk::Prefs::setInt(store_keys::characterStatus(3), 1);
      pk::Prefs::setInt(store_keys::characterStatus(5), 1);
      grant.commit();
      break;
    }
    case 6:
      AddCash(10000);
      doubleCash = 10000;
      break;
    case 7:
      lockDouble();
      pk::Prefs::setInt(store_keys::characterStatus(7), 1);
      break;
    // A day outside 1 to 7 grants nothing and leaves the button and doubleCash as they were.
    default:
      break;
  }
}

void MainMenuScript::describe(pk::TypeBuilder<MainMenuScript>& t) {
  // Ops are found by these strings, so a renamed entry no longer matches a binding that holds the
  // old name.
  t.field("ExitDialouge", &MainMenuScript::ExitDialouge)
      .field("loading", &MainMenuScript::loading)
      .field("privacyDial", &MainMenuScript::privacyDial)
      .field("doubledailyRewardBtn", &MainMenuScript::doubledailyRewardBtn)
      .staticField("instance", &MainMenuScript::instance)
      .field("cashText", &MainMenuScript::cashText)
      .field("doubleCash", &MainMenuScript::doubleCash)
      .field("MenuEnv", &MainMenuScript::MenuEnv)
      .field("storePanel", &MainMenuScript::storePanel)
      .op("PlayClicked", &MainMenuScript::PlayClicked)
      .op("LoadNextScene", &MainMenuScript::LoadNextScene)
      .op("AcceptPrivacy", &MainMenuScript::AcceptPrivacy)
      .op("Decline", &MainMenuScript::Decline)
      .op("privacyLink", &MainMenuScript::privacyLink)
      .op("LikeClicked", &MainMenuScript::LikeClicked)
      .op("MoreAppsClicked", &MainMenuScript::MoreAppsClicked)
      .op("ShowExitdialouge", &MainMenuScript::ShowExitdialouge)
      .op("ShowStore", &MainMenuScript::ShowStore)
      .op("ConfirmExit", &MainMenuScript::ConfirmExit)
      .op("ShowRewardedVideo", &MainMenuScript::ShowRewardedVideo)
      .op("ShowRewardedVideoDoubleReward", &MainMenuScript::ShowRewardedVideoDoubleReward)
      .op("AddCashOnRewardedVideo", &MainMenuScript::AddCashOnRewardedVideo)
      .op("DoubleRewardSuccess", &MainMenuScript::DoubleRewardSuccess)
      .op("Add1000CashOnRewardedVideo", &MainMenuScript::Add1000CashOnRewardedVideo)
      .op("AddCash", &MainMenuScript::AddCash)
      .op("OnClaimPrizeDailyRewards", &MainMenuScript::OnClaimPrizeDailyRewards);
}
