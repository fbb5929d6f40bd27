/*
 * Registers the menu components and connects three video rewards to the engine's events. Each
 * grant looks up the current menu when it arrives and lets it pay and refresh its label; the two
 * fixed cash offers can also be paid without a menu.
 */
#include "shell/menu/menu_types.h"

#include "platform/adsdk/reward_grants.h"
#include "platform/core/engine.h"
#include "shell/menu/app_controller_gp.h"
#include "shell/menu/main_menu_script.h"
#include "shell/menu/scene_switch_gp.h"
#include "shell/progress/database_manager.h"

namespace pk {
namespace {

// The menu's rewards; without the menu, the cash of an offer asked for in this run.
void connectMenuGrants(Events& events) {
  // The first function reports whether a menu took the grant; the second pays the cash directly
  // when none did.
  grantReward(
      events, RewardKind::MenuCash,
      [] {
        MainMenuScript* menu = MainMenuScript::instance.get();
        if (menu) menu->AddCashOnRewardedVideo();
        return menu != nullptr;
      },
      [] { DatabaseManager::SetCash(500); });
  grantReward(
      events, RewardKind::MenuBigCash,
      [] {
        MainMenuScript* menu = MainMenuScript::instance.get();
        if (menu) menu->Add1000CashOnRewardedVideo();
        return menu != nullptr;
      },
      [] { DatabaseManager::SetCash(1500); });
  // No fallback here: without a menu there is no doubleCash to read, so the grant reports false
  // and pays nothing.
  grantReward(events, RewardKind::DoubleDailyReward, [] {
    MainMenuScript* menu = MainMenuScript::instance.get();
    if (menu) menu->DoubleRewardSuccess();  // the day's amount is the menu's
    return menu != nullptr;
  });
}

}  // namespace

void registerMenuTypes(Registry& r) {
  r.add<SceneSwitch_GP>("SceneSwitch_GP");
  r.add<AppController_GP>("AppController_GP");
  r.add<MainMenuScript>("MainMenuScript");
  r.addEngineSetup("main menu", [](Engine& engine) { connectMenuGrants(engine.events()); });
}

}  // namespace pk
