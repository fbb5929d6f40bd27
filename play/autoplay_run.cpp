#include "play/autoplay_run.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/controller/third_person_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "play/autoplay_bot.h"
#include "play/course_route.h"
#include "play/game_play_script.h"
#include "shell/common/scene_flow.h"
#include "shell/level/character_manager.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/character_selection.h"
#include "shell/selection/level_selection_script.h"

namespace {

// Game seconds the level may take to load and type its story before the bot gives up on it.
constexpr float kOpeningLimit = 60.0f;

std::string seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(s));
  return buf;
}

AutoplayResult fail(AutoplayResult r, const std::string& why) {
  r.finished = false;
  r.line = "autoplay " + r.mode + ":" + std::to_string(r.level) + ": not finished: " + why;
  pk::Log::error(r.line);
  return r;
}

// Frames until `done` holds or `limit` game seconds have passed; false on the limit or when
// the frame asks to stop (`stopped` is then set).
bool runUntil(const std::function<bool(float)>& frame, float dt, float limit,
              const std::function<bool()>& done, bool& stopped) {
  for (float t = 0.0f; t < limit; t += dt) {
    if (done()) return true;
    if (!frame(dt)) {
      stopped = true;
      return false;
    }
  }
  return done();
}

// A panel the level puts up over the run (the new-runner offer, the rating request) is
// dismissed with its "later" button, as a player taps it away; the bot watches no videos.
void dismissOffers(GamePlayScript& level) {
  for (pk::Ref<pk::Object>* panel : {&level.LadyCharacterPanel, &level.RateDialouge}) {
    pk::Object* p = panel->get();
    if (!p || !p->activeInHierarchy()) continue;
    pk::Object* later = p->findPath("Card/LaterButton");
    pk::Button* button = later ? later->getComponent<pk::Button>() : nullptr;
    if (button && button->canBeClicked()) button->click();
  }
}

// A player's run always has a character chosen: the character screen comes before the level
// selection and its select button stores the one it shows (the stored choice, or the first
// character when none is stored or the stored one is not a character). The bot's run skips the
// screen, so it opens it for a frame and keeps the character it shows, as that button does.
void chooseCharacterAsTheScreenDoes(const std::function<bool(float)>& frame, float dt,
                                    bool& stopped) {
  scene_flow::load(scene_flow::kCharacterSelection);
  if (!frame(dt)) {
    stopped = true;
    return;
  }
  CharacterSelection* screen = CharacterSelection::instance.get();
  if (!screen) {
    pk::Log::warning("autoplay: the character screen did not load; the stored character stays");
    return;
  }
  pk::Prefs::setInt(store_keys::kSelectedCharacterOnScreen.name, screen->currentCharacter + 1);
}

}  // namespace

bool isAdventureMode(std::string_view mode) {
  const GameMode* m = findGameMode(mode);
  return m && m->environment != ModeEnvironment::None;
}

AutoplayResult autoplayLevel(std::string_view spec, const std::function<bool(float)>& frame,
                             float dt, bool keyboard, bool byHand) {
  AutoplayResult r;
  const std::size_t colon = spec.find(':');
  r.mode = std::string(spec.substr(0, colon));
  if (colon == std::string_view::npos || !isAdventureMode(r.mode)) {
    r.line = "autoplay: expected MODE:LEVEL with MODE forest, desert or warehouse, got \"" +
             std::string(spec) + "\"";
    pk::Log::error(r.line);
    return r;
  }
  const std::string_view number = spec.substr(colon + 1);
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), r.level);
  if (ec != std::errc{} || end != number.data() + number.size() || r.level < 1 ||
      r.level > GamePlayScript::kLevelsPerMode) {
    r.level = 0;
    r.line = "autoplay: expected a level from 1 to 10, got \"" + std::string(spec) + "\"";
    pk::Log::error(r.line);
    return r;
  }
  if (!(dt > 0.0f) || !std::isfinite(dt)) return fail(r, "the frame step must be positive");

  bool stopped = false;
  chooseCharacterAsTheScreenDoes(frame, dt, stopped);
  if (stopped) return fail(r, "stopped");
  // As the level selection does when a level button is pressed (locked or not).
  LevelSelectionScript::currentModeName = r.mode;
  pk::Prefs::setInt(store_keys::modeLevel(r.mode), r.level);
  pk::Time::setTimeScale(1.0f);
  pk::Engine& engine = *pk::Engine::current();
  scene_flow::load(findGameMode(r.mode)->levelScene);
  stopped = !frame(dt);
  if (stopped) return fail(r, "stopped");
  if (!GamePlayScript::instance) return fail(r, "the level scene did not load (see the log)");

  GamePlayScript* level = nullptr;
  const bool opened = runUntil(
      frame, dt, kOpeningLimit,
      [&] {
        level = GamePlayScript::instance.get();
        return level && level->OkBtn && level->OkBtn->canBeClicked();
      },
      stopped);
  if (stopped) return fail(r, "stopped");
  if (!opened) return fail(r, "the level's start button never showed");
  CourseRoute* route = engine.scenes().findFirst<CourseRoute>();
  if (!route) return fail(r, "the level has no course route");
  pk::Object* runner = CharacterManager::SelectedPlayer.get();
  pk::ThirdPersonController* cc = runner ? runner->getComponent<pk::ThirdPersonController>()
                                         : engine.scenes().findFirst<pk::ThirdPersonController>();
  if (!cc) return fail(r, "the level has no runner with a controller");

  level->OkBtn->click();  // the player's tap that starts the countdown
  r.limit = GamePlayScript::currentTime;
  AutoplayBot bot;
  bot.keyboard = keyboard;
  std::string error;
  if (!byHand && !bot.begin(*route, *cc, error)) return fail(r, error);
  const pk::Ref<GamePlayScript> levelRef = level;
  const pk::Ref<pk::ThirdPersonController> ccRef = cc;
  runUntil(
      frame, dt, r.limit + 5.0f,
      [&] {
        if (GamePlayScript::GameComplete || !levelRef) return true;
        if (!byHand && bot.stuck()) return true;
        dismissOffers(*level);
        if (!byHand) bot.steer(dt * pk::Time::timeScale());
        return false;
      },
      stopped);
  if (!byHand) bot.end();
  r.seconds = r.limit - GamePlayScript::currentTime;
  const std::string where = byHand ? std::string("the goal")
                                   : "route point " + std::to_string(bot.pointIndex() + 1) +
                                         " of " + std::to_string(bot.pointCount());
  if (stopped) return fail(r, "stopped after " + seconds(r.seconds) + " s");
  if (!levelRef) return fail(r, "the level scene went away");
  if (bot.stuck()) return fail(r, "stuck before " + where);
  const bool success =
      GamePlayScript::GameComplete && level->completeImg && level->completeImg->activeSelf();
  if (!success) {
    const char* why = GamePlayScript::currentTime <= 0.0f ? "the time ran out"
                      : ccRef && ccRef->isDead            ? "the runner died"
                                                          : "the level failed";
    return fail(r, std::string(why) + " before " + where + " after " + seconds(r.seconds) + " s");
  }
  r.finished = true;
  r.line = "autoplay " + r.mode + ":" + std::to_string(r.level) + ": goal reached in " +
           seconds(r.seconds) + " s of " + seconds(r.limit) + " s (margin " + seconds(r.margin()) +
           " s)";
  pk::Log::info(r.line);
  return r;
}
