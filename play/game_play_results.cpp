// GamePlayScript's end of a level: the success path (payout, unlock, the result panel's
// count-ups), the failure path, and the way out by Next / Restart / Home.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "platform/tween/ease.h"
#include "play/game_play_numbers.h"
#include "play/game_play_script.h"
#include "play/level_records.h"
#include "shell/common/game_events.h"
#include "shell/common/scene_flow.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"
#include "shell/sound/sound_manager.h"
#include "world/camera_rotate.h"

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
  hidePlayOffers();
  if (SoundManager* sound = SoundManager::Instance()) {
    if (sound->MainMenuSound) sound->MainMenuSound->Stop();
    sound->PlaySfx(sound->completeClip);
  }
  show(completeImg, true);
  GameComplete = true;
  startRoutine(successPanel(ResultStep::Banner));
  totalCoins = gamePoints + kLevelReward;
  // Cash and the unlock are paid at once, before any panel shows, and together: a failed write
  // leaves neither, never cash without the unlock.
  pk::PrefTransaction payout;
  DatabaseManager::SetCash(totalCoins);
  LevelSelectionScript::UnlockNextLevel(modeName());
  // The level's record (best time, points, medal and the best run) goes with the payout.
  if (LevelRecords* records = object().getComponent<LevelRecords>())
    records->runFinished(gamePoints);
  const bool paid = payout.commit();
  if (!paid)
    pk::Log::error("GamePlayScript: the payout of level " + std::to_string(currentLevel) +
                   " could not be saved; cash and unlocks are as they were");
  levelEnded(true, paid ? totalCoins : 0);
}

// The named steps of the two sequences (scenes and the console call them by name) each run
// their sequence from that step on.
void GamePlayScript::ShowAdGameComplete() { startRoutine(successPanel(ResultStep::Ad)); }
void GamePlayScript::GameCompleteFun() { startRoutine(successPanel(ResultStep::Panel)); }
void GamePlayScript::ShowCashText() { startRoutine(successPanel(ResultStep::Cash)); }
void GamePlayScript::ShowGamePoints() { startRoutine(successPanel(ResultStep::Points)); }
void GamePlayScript::ShowFinalPoints() { startRoutine(successPanel(ResultStep::Total)); }
void GamePlayScript::ShowAdGameOver() { startRoutine(failurePanel(ResultStep::Ad)); }

// The success sequence: the banner's second, the ad's two, the panel, then the cash, the points
// and the total counted up one after the other (each with its counter sound), then the buttons.
// A count-up eases out from 0 and reads its end value exactly on the frame its time is reached;
// the next one takes its first step in the frame after.
pk::Routine GamePlayScript::successPanel(ResultStep from) {
  if (from <= ResultStep::Banner) co_await pk::wait(1.0f);
  if (from <= ResultStep::Ad) co_await pk::wait(2.0f);
  if (from <= ResultStep::Panel) {
    show(CompleteDialog, true);
    show(completeImg, false);
  }
  struct CountUp {
    ResultStep step;
    pk::Ref<pk::Text> GamePlayScript::*label;
    float seconds;
  };
  static constexpr CountUp kCountUps[] = {
      {ResultStep::Cash, &GamePlayScript::CashText, 1.0f},
      {ResultStep::Points, &GamePlayScript::gamepointText, 0.5f},
      {ResultStep::Total, &GamePlayScript::TotalCoinsText, 1.0f},
  };
  for (const CountUp& c : kCountUps) {
    if (from > c.step) continue;
    // The end value as it stands when this count-up begins.
    const float to = static_cast<float>(c.step == ResultStep::Cash     ? kLevelReward
                                        : c.step == ResultStep::Points ? gamePoints
                                                                       : totalCoins);
    startRoutine(playCounterSound());
    for (float elapsed = 0.0f;;) {
      co_await pk::nextFrame();
      elapsed += pk::Time::deltaTime();
      // Frame steps summed in floats fall a hair short of the time they add up to.
      const bool done = elapsed + 1e-5f >= c.seconds;
      const float value = done ? to : to * pk::applyEase(pk::Ease::OutExpo, elapsed / c.seconds);
      setNumber(this->*c.label, truncated(value));
      if (done) break;
    }
  }
  ShowButtons();
}

// The failure sequence: the banner's second, the ad's two, then the panel.
pk::Routine GamePlayScript::failurePanel(ResultStep from) {
  if (from <= ResultStep::Banner) co_await pk::wait(1.0f);
  co_await pk::wait(2.0f);
  GameOverFun();
}

void GamePlayScript::ShowGameOver() {
  if (SoundManager* sound = SoundManager::Instance()) {
    if (sound->MainMenuSound) sound->MainMenuSound->Stop();
    sound->PlaySfx(sound->failedClip);
  }
  show(failedImg, true);
  GameComplete = true;
  show(Controls, false);
  hidePlayOffers();
  // A runner who fell in sinks on: the view stays over the splash, not under the water with her.
  if (pk::Engine* engine = pk::Engine::current())
    if (auto* camera = engine->scenes().findFirst<pk::CameraRotate>()) camera->HoldHeight();
  startRoutine(failurePanel(ResultStep::Banner));
  levelEnded(false, 0);
}

// The run's video offers (more time, health) end with it: left up, they peeked out from behind
// the result panel, dimmed and out of reach.
void GamePlayScript::hidePlayOffers() {
  show(TimeVideoBtn, false);
  show(HealthVideoBtn, false);
}

void GamePlayScript::GameOverFun() {
  show(failedImg, false);
  show(FailDialog, true);
}

void GamePlayScript::ShowButtons() {
  show(HomeBtn, true);
  show(NextBtn, true);
}

// The count-ups' labels, by name for a scene's own tweens.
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
