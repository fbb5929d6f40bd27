/*
 * Registers the selection components under their names and connects two rewarded cash grants to
 * the engine's events. Each grant looks up the character screen when it runs, not when it is
 * connected, because the screen may have gone by then.
 */
#include "shell/selection/selection_types.h"

#include "platform/adsdk/reward_grants.h"
#include "platform/core/engine.h"
#include "shell/progress/database_manager.h"
#include "shell/selection/character_data.h"
#include "shell/selection/character_selection.h"
#include "shell/selection/level_record_badges.h"
#include "shell/selection/level_selection_script.h"
#include "shell/selection/menu_runner.h"
#include "shell/selection/skin_selection.h"
#include "shell/selection/skin_selection1.h"
#include "shell/selection/texture_selection.h"

namespace pk {
namespace {

// The character screen's rewards: its cash offer (the cash alone once the screen has gone, when
// asked for in this run) and the reward control's cash, paid in every case.
void connectCharacterGrants(Events& events) {
  grantReward(
      events, RewardKind::CharacterCash,
      [] {
        CharacterSelection* characters = CharacterSelection::instance.get();
        if (characters) characters->AddCashOnRewardedVideo();
        // False reports that no screen was there to take the reward, which is the case the second
        // function is for.
        return characters != nullptr;
      },
      [] { DatabaseManager::SetCash(500); });
  grantReward(
      events, RewardKind::CashForCharacters,
      [] {
        CharacterSelection* characters = CharacterSelection::instance.get();
        if (!characters) return false;
        DatabaseManager::SetCash(500);
        // Follows the cash change, so that the text is refreshed after the new amount is in.
        characters->UpdateCashText();
        return true;
      },
      [] { DatabaseManager::SetCash(500); }, GoneSteps::Always);
}

}  // namespace

void registerSelectionTypes(Registry& r) {
  r.add<CharacterData>("CharacterData");
  r.add<CharacterSelection>("CharacterSelection");
  // The grants need an engine's events, and only the registry is at hand here, so the connecting
  // is left to a setup step that receives the engine.
  r.addEngineSetup("character screen",
                   [](Engine& engine) { connectCharacterGrants(engine.events()); });
  r.add<TextureSelection>("TextureSelection");
  r.add<SkinSelection>("SkinSelection");
  r.add<SkinSelection1>("SkinSelection1");
  r.add<LevelSelectionScript>("LevelSelectionScript");
  r.add<LevelRecordBadges>("LevelRecordBadges");
  r.add<MenuRunner>("MenuRunner");
}

}  // namespace pk
