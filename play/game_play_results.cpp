// GamePlayScript's end of a level: the success path (payout, unlock, the result panel's
// count-ups), the failure path, and the way out by Next / Restart / Home.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweener.h"
#include "play/game_play_numbers.h"
#include "play/game_play_script.h"
#include "shell/common/game_events.h"
#include "shell/common/scene_flow.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"
#include "shell/sound/sound_manager.h"

using game_play::modeName;
using game_play::setNumber;
using game_play::truncated;

// ---------------------------------------------------------------- the result panels

void GamePlayScript::GameCompleteOnReach() {
  if (GameComplete) return;
  GameComplete = true;
  ShowGameComplete();
}

void GamePlayScript::ShowGameComplete() {
  show(Controls, false);
  if (SoundManager* sound = SoundManager::Instance()) {
    if (sound->MainMenuSound) sound->MainMenuSound->Stop();
    sound->PlaySfx(sound->completeClip);
  }
  show(completeImg, true);
  GameComplete = true;
  invoke("ShowAdGameComplete", 1.0f);
  totalCoins = gamePoints + kLevelReward;
  // Cash and the unlock are paid at once, before any panel shows, and together: a failed write
  // leaves neither, never cash without the unlock.
  pk::PrefTransaction payout;
  DatabaseManager::SetCash(totalCoins);
  LevelSelectionScript::UnlockNextLevel(modeName());
  const bool paid = payout.commit();
  if (!paid)
    pk::Log::error("GamePlayScript: the payout of level " + std::to_string(currentLevel) +
                   " could not be saved; cash and unlocks are as they were");
  levelEnded(true, paid ? totalCoins : 0);
}

void GamePlayScript::ShowAdGameComplete() { invoke("GameCompleteFun", 2.0f); }

void GamePlayScript::GameCompleteFun() {
  ShowCashText();
  show(CompleteDialog, true);
  show(completeImg, false);
}

void GamePlayScript::ShowGameOver() {
  if (SoundManager* sound = SoundManager::Instance()) {
    if (sound->MainMenuSound) sound->MainMenuSound->Stop();
    sound->PlaySfx(sound->failedClip);
  }
  show(failedImg, true);
  GameComplete = true;
  show(Controls, false);
  invoke("ShowAdGameOver", 1.0f);
  levelEnded(false, 0);
}

void GamePlayScript::ShowAdGameOver() { invoke("GameOverFun", 2.0f); }

void GamePlayScript::GameOverFun() {
  show(failedImg, false);
  show(FailDialog, true);
}

void GamePlayScript::ShowCashText() {
  pk::Tweener::value(*this, 0.0f, static_cast<float>(kLevelReward), 1.0f, "iCashText",
                     "ShowGamePoints");
  startRoutine(playCounterSound());
}

void GamePlayScript::ShowGamePoints() {
  pk::Tweener::value(*this, 0.0f, static_cast<float>(gamePoints), 0.5f, "iGamepointsText",
                     "ShowFinalPoints");
  startRoutine(playCounterSound());
}

void GamePlayScript::ShowFinalPoints() {
  pk::Tweener::value(*this, 0.0f, static_cast<float>(totalCoins), 1.0f, "iTotalCashText",
                     "ShowButtons");
  startRoutine(playCounterSound());
}

void GamePlayScript::ShowButtons() {
  show(HomeBtn, true);
  show(NextBtn, true);
}

void GamePlayScript::iCashText(float val) { setNumber(CashText, truncated(val)); }
void GamePlayScript::iGamepointsText(float val) { setNumber(gamepointText, truncated(val)); }
void GamePlayScript::iTotalCashText(float val) { setNumber(TotalCoinsText, truncated(val)); }

pk::Routine GamePlayScript::playCounterSound() {
  for (int i = 0; i < 7; ++i) {
    co_await pk::wait(0.07f);
    if (SoundManager* sound = SoundManager::Instance()) sound->CounterPlay();
  }
}

void GamePlayScript::levelEnded(bool passed, int cashPaid) {
  if (ended_) return;
  ended_ = true;
  pk::emitEvent(*this, pk::LevelEnded{modeName(), currentLevel, passed, gamePoints, cashPaid,
                                      secondsPlayed_, currentTime});
}

// ---------------------------------------------------------------- leaving the level

void GamePlayScript::NextClicked() {
  if (leaving_) return;  // one way out per level: a second tap must not skip a level
  pk::Log::info("Curret Level On Next : " + std::to_string(currentLevel));
  currentLevel += 1;
  pk::Prefs::setInt(store_keys::modeLevel(modeName()), currentLevel);
  if (currentLevel <= kLevelsPerMode) {
    LoadNextScene(std::string(scene_flow::kLevelSelection));
    LevelSelectionScript::SkipModeSelection = true;
  } else {
    LoadNextScene(std::string(scene_flow::kMainMenu));
    LevelSelectionScript::SkipModeSelection = false;
  }
}

void GamePlayScript::RestartClicked() {
  if (leaving_) return;
  pk::Time::setTimeScale(1.0f);
  storyRead = true;
  const GameMode* mode = findGameMode(modeName());
  LoadNextScene(std::string(mode ? mode->levelScene : std::string_view("GamePlay")));
}

void GamePlayScript::HomeClicked() {
  if (leaving_) return;
  pk::Time::setTimeScale(1.0f);
  LoadNextScene(std::string(scene_flow::kMainMenu));
  LevelSelectionScript::SkipModeSelection = false;
}

void GamePlayScript::LoadNextScene(std::string levelName) {
  leaving_ = true;
  show(CompleteDialog, false);
  show(Loading, true);
  startRoutine(loadAfterWait(std::move(levelName)));
}

pk::Routine GamePlayScript::loadAfterWait(std::string levelName) {
  co_await pk::wait(2.0f);
  scene_flow::load(levelName);
}
