// GamePlayScript's rewarded videos: the offers store their reward kind and ask for a video,
// carrying the grant a watched video calls (the kind's registered grant stands in when the
// request's no longer applies).
#include "platform/adsdk/rewarded_request.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "play/game_play_numbers.h"
#include "play/game_play_script.h"
#include "shell/level/character_manager.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"

using game_play::modeName;
using game_play::setNumber;

// Nothing is granted here: the clock changes only when AddTimeOnVideo runs as the grant.
void GamePlayScript::ShowRewardedAdForAddTime() {
  pk::RewardedRequest::request(pk::RewardKind::LevelTime, *this, &GamePlayScript::AddTimeOnVideo);
}

void GamePlayScript::AddTimeOnVideo() {
  // With 8 s left the clock becomes 308 s. The button can be hidden at once, because update shows
  // it again only when the countdown falls back to 10 s.
  currentTime += kExtraTime;
  show(TimeVideoBtn, false);
}

void GamePlayScript::ShowRewardedAdForHealth() {
  pk::RewardedRequest::request(pk::RewardKind::LevelHealth, *this,
                               &GamePlayScript::UpdateHealthOnVideo);
}

void GamePlayScript::UpdateHealthOnVideo() {
  pk::Object* player = CharacterManager::SelectedPlayer.get();
  // A missing player and a player without the controller both end as null, so both give the
  // warning, and the offer button is hidden either way.
  auto* runner = player ? player->getComponent<pk::ThirdPersonController>() : nullptr;
  if (runner)
    runner->ChangeHealth(kVideoHealth);  // capped at the runner's maximum
  else
    pk::Log::warning("GamePlayScript: health grant: the selected player has no controller");
  show(HealthVideoBtn, false);
}

void GamePlayScript::WatchVideoToUnlockCharacter() {
  pk::RewardedRequest::request(pk::RewardKind::UnlockLady, *this,
                               &GamePlayScript::UnlockLadyReward);
}

void GamePlayScript::UnlockLadyReward() {
  // LevelsChwlian reads this same key and offers the character only while the value is 0, so
  // storing 1 also ends the offer.
  pk::Prefs::setInt(store_keys::characterStatus(1), 1);
  show(LadyCharacterPanel, false);
}

void GamePlayScript::ShowRewardedAd() { pk::RewardedRequest::request(pk::RewardKind::LevelOffer); }

void GamePlayScript::DoubleCashReward() {
  // The flag belongs to this component, so a second grant in the same level stops here before any
  // cash call.
  if (doubled_) {
    pk::Log::warning("GamePlayScript: the double-cash reward was already paid for this level");
    return;
  }
  doubled_ = true;
  if (doubleCoins) doubleCoins->interactable = false;
  setNumber(TotalCoinsText, 2 * totalCoins);
  DatabaseManager::SetCash(totalCoins);
}

void GamePlayScript::SkipLevelOnVideo() {
  // Once a scene change is under way, a late grant must neither unlock a level nor press Next a
  // second time.
  if (leaving_) return;
  LevelSelectionScript::UnlockNextLevel(modeName());
  NextClicked();
}
