#pragma once
// The level controller: runs one level from the scene's start to its end. It reads which level
// of which mode is played, types the story, holds the countdown and the points, offers the
// level's rewarded videos, pauses and resumes, and ends in the success path (payout, unlock,
// the result panel's count-ups) or the failure path, then leads on with Next / Restart / Home.
//
// States: Intro (story typing; GameStart false) -> Running (GameStartFun) -> Ended (success or
// failure set GameComplete). Pause sets the time scale to 0, which freezes the countdown, the
// typing, the delayed steps and the count-ups alike; every wait here counts game time.
//
// game_play_script.cpp runs the level, game_play_results.cpp ends it, game_play_rewards.cpp
// holds the rewarded-video offers and grants.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "play/fail_cause.h"

class GamePlayScript : public pk::Component {
 public:
  // --- class-wide state, shared by every component of the level
  static inline pk::Ref<GamePlayScript> instance;
  static inline bool GameStart = false;
  static inline bool GameComplete = false;
  static inline float currentTime = 0.0f;

  // Between the start button and the end of the level: the only time the runner takes input
  // and the course's hazards act.
  static bool levelRunning() { return GameStart && !GameComplete; }

  // --- fields, in declaration order
  std::vector<float> LevelTime;
  pk::Ref<pk::Button> doubleCoins;
  pk::Ref<pk::Text> TotalCoinsText;
  pk::Ref<pk::Text> gamepointText;
  pk::Ref<pk::Text> TimeText;
  pk::Ref<pk::Text> levelText;
  pk::Ref<pk::Text> CashText;
  pk::Ref<pk::Text> objectiveText;
  pk::Ref<pk::Object> Controls;
  pk::Ref<pk::Object> PauseDialouge;
  pk::Ref<pk::Object> CompleteDialog;
  pk::Ref<pk::Object> FailDialog;
  pk::Ref<pk::Object> completeImg;
  pk::Ref<pk::Object> failedImg;
  pk::Ref<pk::Button> HomeBtn;
  pk::Ref<pk::Button> NextBtn;
  pk::Ref<pk::Button> HealthVideoBtn;
  pk::Ref<pk::Button> TimeVideoBtn;
  pk::Ref<pk::Button> OkBtn;
  pk::Ref<pk::Object> Loading;
  int currentLevel = 0;
  pk::Ref<pk::Button> ActiobButton;
  pk::Ref<pk::Joystick> _joystick;
  pk::Ref<pk::Text> PointsText;
  int gamePoints = 0;
  pk::Ref<pk::Object> LadyCharacterPanel;
  pk::Ref<pk::Object> RateDialouge;
  std::string story;
  int totalCoins = 0;
  FailCause failCause = FailCause::None;  // what ended the run, told by the failure banner
  // Set by Restart: the level opens again with its story already written out and START ready.
  static inline bool storyRead = false;

  static constexpr int kLevelReward = 500;
  static constexpr int kLevelsPerMode = 10;
  static constexpr float kStoryCharSeconds = 0.03f;
  static constexpr float kTimeOfferBelow = 10.0f;
  static constexpr float kExtraTime = 300.0f;
  static constexpr int kVideoHealth = 100;

  // --- engine callbacks
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // --- level run
  void GameStartFun();
  void AddPoint(int points);
  static std::string ToMinuteSeconds(float time);
  void ShowRewardedAdForAddTime();
  void AddTimeOnVideo();
  void ShowRewardedAdForHealth();
  void UpdateHealthOnVideo();
  void WatchVideoToUnlockCharacter();
  void UnlockLadyReward();
  void ShowRewardedAd();
  void LevelsChwlian();
  void LikeClicked();
  void LaterClicked();
  void pausebuttonclicked();
  void ResumeGame();
  void activeScene();
  void Dance() {}
  void PlayJumSound() {}

  // --- results and rewards
  void GameCompleteOnReach();
  void ShowGameComplete();
  void ShowGameOver();
  void ShowTimeUpGameOver() { ShowGameOver(); }
  void ShowAdGameComplete();
  void GameCompleteFun();
  void ShowAdGameOver();
  void GameOverFun();
  void ShowCashText();
  void ShowGamePoints();
  void ShowFinalPoints();
  void ShowButtons();
  void iCashText(float val);
  void iGamepointsText(float val);
  void iTotalCashText(float val);
  void DoubleCashReward();
  void SkipLevelOnVideo();
  void NextClicked();
  void RestartClicked();
  void HomeClicked();
  void LoadNextScene(std::string levelName);

  // --- routines
  pk::Routine PlayText();
  pk::Routine playCounterSound();
  // Where a result sequence starts: the named steps above each start it at theirs.
  enum class ResultStep { Banner, Ad, Panel, Cash, Points, Total };
  pk::Routine successPanel(ResultStep from);
  pk::Routine failurePanel(ResultStep from);

  // Writes ToMinuteSeconds(time) into `out` without allocating (the countdown does it each frame).
  static void writeMinuteSeconds(float time, std::string& out);

  static void describe(pk::TypeBuilder<GamePlayScript>& t);

 private:
  void show(const pk::Ref<pk::Object>& o, bool on);
  void show(const pk::Ref<pk::Button>& b, bool on);
  void hidePlayOffers();
  void takeModeBriefs(const std::string& mode);
  void holdRunnerInput(bool held);
  float timeOfLevel();
  pk::Routine loadAfterWait(std::string levelName);

  // Tells LevelEnded once per level run.
  void levelEnded(bool passed, int cashPaid);

  bool doubled_ = false;  // the double-cash grant pays once
  bool ended_ = false;    // LevelEnded was told
  float secondsPlayed_ = 0.0f;
  bool leaving_ = false;  // a scene change is under way
  int lastShownSeconds_ = -1000000;
};
