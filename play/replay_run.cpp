/*
 * Plays a stored best run back in its level and checks that the ghost ends at the recorded time
 * and near the goal. replayLevel reads the run, loads the level scene, steps frames until the
 * start button can be clicked, clicks it, then steps frames until the ghost finishes. The frame
 * callback is what moves the game on, and a false from it ends the replay at once.
 * LevelRecords::replay is raised before the load and cleared on each way out after that.
 */
#include "play/replay_run.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "play/course_route.h"
#include "play/game_play_script.h"
#include "play/ghost_runner.h"
#include "play/level_records.h"
#include "play/run_library.h"
#include "shell/common/scene_flow.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"

namespace {

constexpr float kOpeningLimit = 60.0f;  // game seconds to load the level and type its story

std::string seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
  return buf;
}

AutoplayResult fail(AutoplayResult r, const std::string& why) {
  r.finished = false;
  r.line = "replay " + r.mode + ":" + std::to_string(r.level) + ": " + why;
  pk::Log::error(r.line);
  return r;
}

// Whatever way the replay ends, the next level played is a run again.
struct ReplayFlag {
  ReplayFlag() { LevelRecords::replay = true; }
  ~ReplayFlag() { LevelRecords::replay = false; }
};

}  // namespace

AutoplayResult replayLevel(std::string_view spec, const std::function<bool(float)>& frame,
                           float dt) {
  AutoplayResult r;
  // Does not go through fail(), whose line quotes a mode and level that a bad spec may not have
  // supplied.
  if (!run_library::parseSpec(spec, r.mode, r.level)) {
    r.line =
        "replay: expected MODE:LEVEL with MODE forest, desert or warehouse and LEVEL 1 to "
        "10, got \"" +
        std::string(spec) + "\"";
    pk::Log::error(r.line);
    return r;
  }
  // Written as !(dt > 0) so that NaN is refused too; a step of zero would keep the time limits of
  // the loops below from ever running out.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return fail(r, "the frame step must be positive");
  RunTrack stored;
  std::string why;
  if (!run_library::bestRun(r.mode, r.level, stored, why)) return fail(r, why);
  r.limit = stored.seconds;

  const ReplayFlag replaying;
  LevelSelectionScript::currentModeName = r.mode;
  pk::Prefs::setInt(store_keys::modeLevel(r.mode), r.level);
  pk::Time::setTimeScale(1.0f);
  // parseSpec has already found this mode, so the pointer is not null here.
  scene_flow::load(findGameMode(r.mode)->levelScene);
  GamePlayScript* level = nullptr;
  bool opened = false;
  for (float t = 0.0f; t < kOpeningLimit && !opened; t += dt) {
    if (!frame(dt)) return fail(r, "stopped");
    level = GamePlayScript::instance.get();
    opened = level && level->OkBtn && level->OkBtn->canBeClicked();
  }
  if (!opened) return fail(r, "the level's start button never showed");
  pk::SceneManager& scenes = pk::Engine::current()->scenes();
  LevelRecords* records = scenes.findFirst<LevelRecords>();
  GhostRunner* ghost = records ? records->ghost.get() : nullptr;
  // Another source means that the level chose a different run, and timing that one would say
  // nothing about the stored best.
  if (!ghost || records->ghostSource != "best")
    return fail(r, "the stored run could not be shown (see the log)");
  // The reference turns empty if the ghost goes away with its level, which ends the loop instead
  // of leaving a dangling pointer.
  const pk::Ref<GhostRunner> ghostRef = ghost;

  level->OkBtn->click();
  // Five seconds of slack: a 40 s run is given 45 s before it counts as stuck.
  const float longest = stored.seconds + 5.0f;
  for (float t = 0.0f; t < longest && ghostRef && !ghostRef->finished(); t += dt)
    if (!frame(dt)) return fail(r, "stopped");
  if (!ghostRef) return fail(r, "the level went away");
  if (!ghostRef->finished()) return fail(r, "the ghost did not reach the run's end");
  r.seconds = ghostRef->finishedAfter();
  const float off = std::fabs(r.seconds - stored.seconds);
  const float allowed = RunTrack::kStep + dt + 1e-3f;
  std::string where;
  // A level without a route skips the distance check and is judged by time alone.
  if (const CourseRoute* route = scenes.findFirst<CourseRoute>(); route && !route->points.empty()) {
    const glm::vec3 goal = route->worldPoint(route->points.size() - 1);
    const float away = glm::length(ghostRef->object().position() - goal);
    if (away > 3.0f) return fail(r, "the run ended " + seconds(away) + " m from the goal");
  }
  if (off > allowed)
    return fail(r, "the ghost reached the goal at " + seconds(r.seconds) +
                       " s, the run's time is " + seconds(stored.seconds) + " s");
  r.finished = true;
  r.line = "replay " + r.mode + ":" + std::to_string(r.level) +
           ": the best run reached the goal at " + seconds(r.seconds) + " s (recorded " +
           seconds(stored.seconds) + " s)";
  pk::Log::info(r.line);
  return r;
}
