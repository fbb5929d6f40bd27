/*
 * Takes a level from scene load to the moment its result sequence begins. awake repairs the stored
 * level number, start turns it into a story and a countdown length, and the story is either typed
 * by a routine or written out at once before the start button appears. GameStartFun then opens the
 * run, and update spends currentTime until the level is completed or the clock runs out, which
 * leads to ShowGameOver. The static flags GameStart and GameComplete gate update, while the time
 * scale and listener volume are global settings that pausing changes and resuming restores.
 */
#include "play/game_play_script.h"

#include <charconv>
#include <cmath>

#include "platform/app/application.h"
#include "platform/app/url_encode.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/ui/notice.h"
#include "platform/ui/play_controls.h"
#include "play/game_play_numbers.h"
#include "play/level_briefs.h"
#include "play/pauses_play.h"
#include "play/play_text.h"
#include "shell/common/game_events.h"
#include "shell/progress/store_keys.h"
#include "shell/sound/sound_manager.h"

// The level's run: its lifecycle, the countdown, the story, pause and the in-level panels. The
// result panels are in game_play_results.cpp, the rewarded videos in game_play_rewards.cpp.

using game_play::modeName;
using game_play::setNumber;
using game_play::truncated;

// ---------------------------------------------------------------- engine callbacks

void GamePlayScript::awake() {
  // Set in awake, ahead of start, so components that reach the level through instance find it
  // early. onDestroy gives it up again.
  instance = this;
  // The time scale is global and pausing sets it to 0, so a level entered from a paused one would
  // stand still without this reset.
  pk::Time::setTimeScale(1.0f);
  gamePoints = 0;
  // The level spawner reads the same key as the scene wakes: a stored level outside 1..10
  // (11 after the last level's Next, then Restart) is put back in range for both, here.
  const std::string key = store_keys::modeLevel(modeName());
  const int stored = pk::Prefs::getInt(key, store_keys::kModeLevelDefault);
  // A stored 11 becomes 10, and 0 or a negative number becomes 1. With an empty mode name nothing
  // is written back.
  if (!modeName().empty() && (stored < 1 || stored > kLevelsPerMode)) {
    const int fixed = stored < 1 ? 1 : kLevelsPerMode;
    pk::Log::warning("GamePlayScript: stored level " + std::to_string(stored) + " of mode \"" +
                     modeName() + "\" is outside 1-10; playing level " + std::to_string(fixed));
    // The corrected value has to go into the store, not just a local, because start reads the key
    // again for currentLevel.
    pk::Prefs::setInt(key, fixed);
  }
}

// The banner steps: a banner while the level is on screen, hidden when it is left.
void GamePlayScript::onEnable() { pk::emitEvent(*this, pk::LevelShown{}); }
void GamePlayScript::onDisable() { pk::emitEvent(*this, pk::LevelLeft{}); }

void GamePlayScript::start() {
  // Pausing mutes the listener, so the player's saved sound setting is applied afresh for each
  // level.
  pk::Audio::setListenerVolume(store_keys::read(store_keys::kSound));
  if (SoundManager* sound = SoundManager::Instance()) {
    if (sound->MainMenuSound) sound->MainMenuSound->Play();
    sound->PlaySfx(sound->PanelSound);
  }
  // These flags are static and keep their values from the previous level. Left set, they would let
  // update run before the start button is pressed.
  GameStart = false;
  GameComplete = false;
  // The order matters from here on: takeModeBriefs and timeOfLevel both index by currentLevel, and
  // takeModeBriefs may replace the LevelTime table that timeOfLevel reads.
  currentLevel =
      pk::Prefs::getInt(store_keys::modeLevel(modeName()), store_keys::kModeLevelDefault);
  setNumber(levelText, currentLevel);
  takeModeBriefs(modeName());
  currentTime = timeOfLevel();
  failCause = FailCause::None;
  // Released by GameStartFun, so the controls stay off for as long as the briefing is up.
  holdRunnerInput(true);
  if (storyRead) {
    // Used up at once, since the flag is static and would otherwise skip the typing in the next
    // level too.
    storyRead = false;
    if (objectiveText) objectiveText->text += story;
    show(OkBtn, true);
  } else {
    startRoutine(PlayText());
  }
}

void GamePlayScript::onDestroy() {
  // Another GamePlayScript may have taken instance in its awake before this one is destroyed, so
  // the reference is cleared only if it still points here.
  if (instance.get() == this) instance = {};
}

void GamePlayScript::update() {
  if (!GameStart) return;
  // A window that loses the focus or is minimised pauses a running level, as the pause button
  // does: the player comes back to the pause panel, not to a runner lost while away.
  if (pk::Input::state().focusLost() && !GameComplete &&
      !(PauseDialouge && PauseDialouge->activeSelf()))
    pausebuttonclicked();
  // The frame that takes the clock to zero or below still returns from this branch, and the
  // time-up code runs on the next update. With 0.01 s left and a 0.016 s frame, the text shows 0 :
  // 00 first and the failure follows one frame later.
  if (!GameComplete && currentTime > 0.0f) {
    currentTime -= pk::Time::deltaTime();
    secondsPlayed_ += pk::Time::deltaTime();
    if (TimeText) writeMinuteSeconds(currentTime, TimeText->text);
    // This repeats every frame at 10 s or less, so the button comes back if something else hides
    // it while the clock is still low.
    if (currentTime <= kTimeOfferBelow) show(TimeVideoBtn, true);
    return;
  }
  if (!GameComplete) {
    // The cause is set before ShowGameOver so that the failure banner can tell it. GameComplete,
    // set last, keeps this block from running again on later frames.
    failCause = FailCause::TimeUp;
    ShowGameOver();
    GameComplete = true;
  }
}

// ---------------------------------------------------------------- level data

void GamePlayScript::takeModeBriefs(const std::string& mode) {
  // Replaces the scene's values with the mode's own where the mode has briefs. The time table is
  // copied whole, while only the current level's story is taken.
  LevelBriefs* briefs = LevelBriefs::forMode(mode);
  if (!briefs) return;  // the scene's own LevelTime and story stand
  LevelTime = briefs->LevelTime;
  const int i = currentLevel - 1;
  // Level 1 reads stories[0]. The sign is tested before the cast because a negative index turned
  // into size_t would become a huge number.
  if (i >= 0 && static_cast<std::size_t>(i) < briefs->stories.size()) {
    story = briefs->stories[static_cast<std::size_t>(i)];
  } else {
    pk::Log::warning("GamePlayScript: mode \"" + mode + "\" has " +
                     std::to_string(briefs->stories.size()) + " stories, none for level " +
                     std::to_string(currentLevel) + "; the level opens without one");
    // Without this the story set in the scene would be shown for a level it may not belong to. An
    // empty story makes PlayText log a warning and go straight to the start button.
    story.clear();
  }
}

// Level 3 reads LevelTime[2]. The entry must be finite and above zero, because update treats a
// clock at zero or below as time up and would fail the level on its first running frame.
float GamePlayScript::timeOfLevel() {
  const int i = currentLevel - 1;
  if (i >= 0 && static_cast<std::size_t>(i) < LevelTime.size() &&
      std::isfinite(LevelTime[static_cast<std::size_t>(i)]) &&
      LevelTime[static_cast<std::size_t>(i)] > 0.0f)
    return LevelTime[static_cast<std::size_t>(i)];
  // A short or broken table: the last usable entry, else two minutes, never a read past the end.
  float fallback = 120.0f;
  // Searches backwards for the last usable entry: with {90, 150, 0} and level 3, the 0 is rejected
  // and the level gets 150 s. The 120 s default remains only when no entry is usable.
  for (auto it = LevelTime.rbegin(); it != LevelTime.rend(); ++it)
    if (std::isfinite(*it) && *it > 0.0f) {
      fallback = *it;
      break;
    }
  pk::Log::warning("GamePlayScript: LevelTime has " + std::to_string(LevelTime.size()) +
                   " entries and no usable one for level " + std::to_string(currentLevel) +
                   "; the countdown starts at " + std::to_string(truncated(fallback)) + " s");
  return fallback;
}

// ---------------------------------------------------------------- level run

void GamePlayScript::GameStartFun() {
  // From here update counts down. currentTime was filled in by start, so start must have run
  // before this is called.
  GameStart = true;
  pk::Time::setTimeScale(1.0f);
  holdRunnerInput(false);
  // Sent before the countdown has taken anything off, so the event carries the full starting time.
  pk::emitEvent(*this, pk::LevelStarted{modeName(), currentLevel, currentTime});
}

// Keys, pad and on-screen controls read as released while the story is up, so a key held behind
// the briefing cannot run the runner into the water before the clock starts.
void GamePlayScript::holdRunnerInput(bool held) {
  // A scene without Controls, or one whose object lacks the PlayControls component, simply has
  // nothing to hold.
  if (!Controls) return;
  if (auto* controls = Controls->getComponent<pk::PlayControls>()) controls->setEnabled(!held);
}

void GamePlayScript::AddPoint(int points) {
  gamePoints += points;
  setNumber(PointsText, gamePoints);
}

// Builds the clock text in a stack buffer: 125 s splits into 2 minutes and 5 seconds, and the
// separator carries the padding zero, giving "2 : 05". At 75 s the seconds already have two
// digits, so the plain separator gives "1 : 15".
void GamePlayScript::writeMinuteSeconds(float time, std::string& out) {
  int s = truncated(time);
  if (s < 0) s = 0;  // a clock below zero reads 0 : 00, never "0 : 0-5"
  const int minutes = s / 60;
  const int seconds = s % 60;
  char buf[32];
  // The result pointer goes unchecked because the digits fit: a 32-bit int divided by 60 has at
  // most 8 digits, and with the separator and seconds the whole text needs at most 13 of the 32
  // characters.
  char* p = std::to_chars(buf, buf + 16, minutes).ptr;
  const char* sep = seconds < 10 ? " : 0" : " : ";
  for (const char* c = sep; *c; ++c) *p++ = *c;
  p = std::to_chars(p, buf + sizeof buf, seconds).ptr;
  // to_chars writes no terminating zero, so the length has to come from the end pointer.
  out.assign(buf, static_cast<std::size_t>(p - buf));
}

std::string GamePlayScript::ToMinuteSeconds(float time) {
  std::string out;
  writeMinuteSeconds(time, out);
  return out;
}

// Shows at most one offer panel, picked by mode and level. In forest, level 2 offers the character
// while its status is 0 and level 4 asks for a rating while none is recorded; warehouse does the
// same at levels 3 and 5.
void GamePlayScript::LevelsChwlian() {
  const std::string& mode = modeName();
  const bool lady =
      pk::Prefs::getInt(store_keys::characterStatus(1), store_keys::kCharacterStatusDefault) == 0;
  const bool rate = store_keys::read(store_keys::kAlreadyRated) == 0;
  struct Row {
    const char* mode;
    int level;
    bool shown;
    // Points at the member itself, so the table takes no reference copies of the panels.
    pk::Ref<pk::Object>* panel;
  };
  const Row rows[] = {
      {"forest", 2, lady, &LadyCharacterPanel},
      {"forest", 4, rate, &RateDialouge},
      {"warehouse", 3, lady, &LadyCharacterPanel},
      {"warehouse", 5, rate, &RateDialouge},
  };
  for (const Row& r : rows)
    if (mode == r.mode && currentLevel == r.level) {
      // A matching row ends the search even when its offer is no longer due, so at such a level
      // nothing is shown instead.
      if (r.shown) show(*r.panel, true);
      return;
    }
}

void GamePlayScript::LikeClicked() {
  if (!pk::Application::openURL("market://details?id=" +
                                pk::percentEncode(pk::Application::packageId())))
    pk::Notice::post(pk::Notice::kLinkNotOpened);
  // Written whether or not the link opened, so one click is enough to stop LevelsChwlian from
  // asking again.
  pk::Prefs::setInt(store_keys::kAlreadyRated.name, 1);
  show(RateDialouge, false);
}

void GamePlayScript::LaterClicked() { show(RateDialouge, false); }

// Runs from the pause button and from update when the window loses focus. update first checks that
// PauseDialouge is closed, which keeps an open pause from being started again.
void GamePlayScript::pausebuttonclicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->pausedClip);
  show(PauseDialouge, true);
  pk::Time::setTimeScale(0.0f);
  pk::Audio::setListenerVolume(0.0f);
}

void GamePlayScript::ResumeGame() {
  // If something else still holds play through PausesPlay, time stays at 0 even though the sound
  // comes back. The panel is not hidden here, and while it stays active update will not pause on a
  // lost focus.
  pk::Time::setTimeScale(PausesPlay::holdingAny() ? 0.0f : 1.0f);
  pk::Audio::setListenerVolume(store_keys::read(store_keys::kSound));
}

void GamePlayScript::activeScene() {
  pk::SceneManager& scenes = pk::Engine::current()->scenes();
  if (pk::Scene* env = scenes.findLoaded("GameEnv"))
    scenes.setActiveScene(env);
  else
    pk::Log::warning("GamePlayScript: the scene \"GameEnv\" is not loaded");
}

// ---------------------------------------------------------------- story

pk::Routine GamePlayScript::PlayText() {
  if (story.empty())
    pk::Log::warning("GamePlayScript: level " + std::to_string(currentLevel) + " of mode \"" +
                     modeName() + "\" has no story; the start button shows at once");
  // The routine waits here until typing has ended, so the start button cannot appear over a
  // half-written story.
  co_await typeText(objectiveText, story, kStoryCharSeconds, "GamePlayScript story");
  show(OkBtn, true);
}

// ---------------------------------------------------------------- helpers

void GamePlayScript::show(const pk::Ref<pk::Object>& o, bool on) {
  // An unset reference is skipped, which lets a scene leave out panels and buttons it does not
  // use.
  if (o) o->setActive(on);
}

// Switches the whole object that carries the button, not just its interactable state.
void GamePlayScript::show(const pk::Ref<pk::Button>& b, bool on) {
  if (b) b->object().setActive(on);
}

void GamePlayScript::describe(pk::TypeBuilder<GamePlayScript>& t) {
  // The quoted names are separate from the C++ identifiers: renaming a member does not change its
  // registered name, so both must be kept in step by hand. Private run flags such as doubled_ and
  // leaving_ are not registered.
  t.staticField("instance", &GamePlayScript::instance)
      .staticField("GameStart", &GamePlayScript::GameStart)
      .staticField("GameComplete", &GamePlayScript::GameComplete)
      .staticField("currentTime", &GamePlayScript::currentTime)
      .staticField("storyRead", &GamePlayScript::storyRead)
      .field("LevelTime", &GamePlayScript::LevelTime)
      .field("doubleCoins", &GamePlayScript::doubleCoins)
      .field("TotalCoinsText", &GamePlayScript::TotalCoinsText)
      .field("gamepointText", &GamePlayScript::gamepointText)
      .field("TimeText", &GamePlayScript::TimeText)
      .field("levelText", &GamePlayScript::levelText)
      .field("CashText", &GamePlayScript::CashText)
      .field("objectiveText", &GamePlayScript::objectiveText)
      .field("Controls", &GamePlayScript::Controls)
      .field("PauseDialouge", &GamePlayScript::PauseDialouge)
      .field("CompleteDialog", &GamePlayScript::CompleteDialog)
      .field("FailDialog", &GamePlayScript::FailDialog)
      .field("completeImg", &GamePlayScript::completeImg)
      .field("failedImg", &GamePlayScript::failedImg)
      .field("HomeBtn", &GamePlayScript::HomeBtn)
      .field("NextBtn", &GamePlayScript::NextBtn)
      .field("HealthVideoBtn", &GamePlayScript::HealthVideoBtn)
      .field("TimeVideoBtn", &GamePlayScript::TimeVideoBtn)
      .field("OkBtn", &GamePlayScript::OkBtn)
      .field("Loading", &GamePlayScript::Loading)
      .field("currentLevel", &GamePlayScript::currentLevel)
      .field("ActiobButton", &GamePlayScript::ActiobButton)
      .field("_joystick", &GamePlayScript::_joystick)
      .field("PointsText", &GamePlayScript::PointsText)
      .field("gamePoints", &GamePlayScript::gamePoints)
      .field("LadyCharacterPanel", &GamePlayScript::LadyCharacterPanel)
      .field("RateDialouge", &GamePlayScript::RateDialouge)
      .field("story", &GamePlayScript::story)
      .field("totalCoins", &GamePlayScript::totalCoins)
      .field("failCause", &GamePlayScript::failCause)
      .op("GameStartFun", &GamePlayScript::GameStartFun)
      .op("AddPoint", &GamePlayScript::AddPoint)
      .op("ToMinuteSeconds", &GamePlayScript::ToMinuteSeconds)
      .op("ShowRewardedAdForAddTime", &GamePlayScript::ShowRewardedAdForAddTime)
      .op("AddTimeOnVideo", &GamePlayScript::AddTimeOnVideo)
      .op("ShowRewardedAdForHealth", &GamePlayScript::ShowRewardedAdForHealth)
      .op("UpdateHealthOnVideo", &GamePlayScript::UpdateHealthOnVideo)
      .op("WatchVideoToUnlockCharacter", &GamePlayScript::WatchVideoToUnlockCharacter)
      .op("UnlockLadyReward", &GamePlayScript::UnlockLadyReward)
      .op("ShowRewardedAd", &GamePlayScript::ShowRewardedAd)
      .op("LevelsChwlian", &GamePlayScript::LevelsChwlian)
      .op("LikeClicked", &GamePlayScript::LikeClicked)
      .op("LaterClicked", &GamePlayScript::LaterClicked)
      .op("pausebuttonclicked", &GamePlayScript::pausebuttonclicked)
      .op("ResumeGame", &GamePlayScript::ResumeGame)
      .op("activeScene", &GamePlayScript::activeScene)
      .op("Dance", &GamePlayScript::Dance)
      .op("PlayJumSound", &GamePlayScript::PlayJumSound)
      .op("GameCompleteOnReach", &GamePlayScript::GameCompleteOnReach)
      .op("ShowGameComplete", &GamePlayScript::ShowGameComplete)
      .op("ShowGameOver", &GamePlayScript::ShowGameOver)
      .op("ShowTimeUpGameOver", &GamePlayScript::ShowTimeUpGameOver)
      .op("ShowAdGameComplete", &GamePlayScript::ShowAdGameComplete)
      .op("GameCompleteFun", &GamePlayScript::GameCompleteFun)
      .op("ShowAdGameOver", &GamePlayScript::ShowAdGameOver)
      .op("GameOverFun", &GamePlayScript::GameOverFun)
      .op("ShowCashText", &GamePlayScript::ShowCashText)
      .op("ShowGamePoints", &GamePlayScript::ShowGamePoints)
      .op("ShowFinalPoints", &GamePlayScript::ShowFinalPoints)
      .op("ShowButtons", &GamePlayScript::ShowButtons)
      .op("iCashText", &GamePlayScript::iCashText)
      .op("iGamepointsText", &GamePlayScript::iGamepointsText)
      .op("iTotalCashText", &GamePlayScript::iTotalCashText)
      .op("DoubleCashReward", &GamePlayScript::DoubleCashReward)
      .op("SkipLevelOnVideo", &GamePlayScript::SkipLevelOnVideo)
      .op("NextClicked", &GamePlayScript::NextClicked)
      .op("RestartClicked", &GamePlayScript::RestartClicked)
      .op("HomeClicked", &GamePlayScript::HomeClicked)
      .op("LoadNextScene", &GamePlayScript::LoadNextScene);
}
