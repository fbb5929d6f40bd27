/*
 * Turns a watched video into its grant, chosen by Data_GP::AdType. The grant goes to the owning
 * screen's live instance if there is one. Otherwise some kinds fall back to a direct store or cash
 * step, provided noteRequested recorded that kind earlier in the run; kinds tied to a running
 * level, or to the menu's daily amount, are then dropped.
 */
#include "ads/data_gp.h"

#include "ads/store_script.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "play/game_play_script.h"
#include "shell/menu/main_menu_script.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/character_selection.h"

namespace {

// Kind 5 is tested with 1 << 5 = 32. The range stops at 30 so that the shift stays clear of the
// sign bit of a 32-bit int.
bool wasRequested(int kind) {
  return kind >= 0 && kind < 31 && (Data_GP::requestedKinds & (1 << kind)) != 0;
}

}  // namespace

// Kinds outside 0 to 30 are ignored, so wasRequested stays false for them.
void Data_GP::noteRequested(int kind) {
  if (kind >= 0 && kind < 31) requestedKinds |= 1 << kind;
}

// The instances are looked up when the reward arrives, because screens may have closed while the
// video played.
void Data_GP::RewardedAdWatched() {
  pk::Log::info("Reward Received");
  const int kind = AdType;
  MainMenuScript* menu = MainMenuScript::instance.get();
  CharacterSelection* characters = CharacterSelection::instance.get();
  GamePlayScript* level = GamePlayScript::instance.get();
  StoreScript* store = StoreScript::instance.get();
  // A screen that is gone gets its store and cash steps only; its display steps are skipped.
  if (kind == 2) {
    if (menu)
      menu->AddCashOnRewardedVideo();
    else if (wasRequested(2))
      DatabaseManager::SetCash(500);
  }
  switch (kind) {
    case 5:
      if (characters)
        characters->AddCashOnRewardedVideo();
      else if (wasRequested(5))
        DatabaseManager::SetCash(500);
      break;
    // Without the store screen, the row, target and reward are taken from the statics that
    // StoreScript keeps for the last request.
    case 6:
      if (store)
        store->WatchStatus();
      else if (wasRequested(6))
        StoreScript::countVideo(StoreScript::lastRequestedRow, StoreScript::lastRowTarget,
                                StoreScript::lastRowReward);
      break;
    // Needs neither a screen nor a recorded request.
    case 7:
      DatabaseManager::SetCash(500);
      break;
    case 8:
      DatabaseManager::SetCash(500);
      if (characters) characters->UpdateCashText();
      break;
    case 9:
      if (menu)
        menu->Add1000CashOnRewardedVideo();
      else if (wasRequested(9))
        DatabaseManager::SetCash(1500);
      break;
    // Without a level, the character's stored status is written directly.
    case 10:
      if (level)
        level->UnlockLadyReward();
      else if (wasRequested(10))
        pk::Prefs::setInt(store_keys::characterStatus(1), 1);
      break;
    case 11:
      if (level) level->DoubleCashReward();  // the level's total is gone with the level
      break;
    // This kind, 14 and 15 act on the running level and have no fallback.
    case 12:
      if (level) level->SkipLevelOnVideo();
      break;
    case 13:
      if (menu) menu->DoubleRewardSuccess();  // the day's amount is the menu's
      break;
    case 14:
      if (level) level->UpdateHealthOnVideo();
      break;
    case 15:
      if (level) level->AddTimeOnVideo();
      break;
    // Kind 2 ends up here after its handling above, as does the initial AdType of 0.
    default:
      break;
  }
}

void Data_GP::describe(pk::TypeBuilder<Data_GP>& t) {
  t.staticField("AdType", &Data_GP::AdType)
      .staticField("requestedKinds", &Data_GP::requestedKinds)
      .op("RewardedAdWatched", &Data_GP::RewardedAdWatched);
}
