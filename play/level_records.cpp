/*
 * Times a run by counting fixed steps and settles it against the stored record. start() prepares
 * the course hash and the ghost, then listens for LevelStarted; runStarted() either begins
 * recording or hands over to startWatching(). While recording_ is set, fixedUpdate() feeds track_
 * through sample(), and runFinished() turns the step count into the outcome and the stored values.
 * finished_ bars a second start in both cases, and in a watched level it also lets update() wait
 * for the ghost and leave.
 */
#include "play/level_records.h"

#include <cmath>
#include <cstdio>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "play/course_medals.h"
#include "play/course_route.h"
#include "play/game_play_script.h"
#include "play/ghost_runner.h"
#include "play/run_library.h"
#include "shell/common/game_events.h"
#include "shell/common/scene_flow.h"
#include "shell/level/character_manager.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_record_badges.h"
#include "shell/selection/level_selection_script.h"
#include "world/camera_rotate.h"
#include "world/runner_pose.h"

namespace {

// Heading in radians from the forward axis laid on the ground: facing +z gives 0, facing +x gives
// pi/2.
float yawOf(const pk::Object& o) {
  const glm::vec3 f = o.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(f.x, f.z);
}

// A course template written before it carried its hash: one made from its route, so that a
// ghost is still dropped when the route changes.
std::uint64_t routeHash(const CourseRoute& route) {
  std::string text;
  char buf[96];
  for (const RoutePoint& p : route.points) {
    // Three decimals are hashed, so 1.0001 and 1.0004 count as the same place; the action and the
    // order of the points count too.
    std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %d;", double(p.to.x), double(p.to.y),
                  double(p.to.z), int(p.action));
    text += buf;
  }
  return run_bytes::fnv1a64(text);
}

}  // namespace

// Reads exactly 16 lowercase hex digits, four bits each, so a text ending in "1f" ends in the byte
// 31. A different length or character gives 0, which start() takes as "no hash" and answers with
// the route's own.
std::uint64_t CourseMedals::hash() const {
  if (contentHash.size() != 16) return 0;
  std::uint64_t v = 0;
  for (char c : contentHash) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return 0;
    v = (v << 4) | std::uint64_t(d);
  }
  return v;
}

// Gates the runner's recording and the ghost; the time, points and medal are kept in other modes
// too. An unknown mode counts as having no environment.
bool LevelRecords::adventure() const {
  const GameMode* m = findGameMode(mode);
  return m && m->environment != ModeEnvironment::None;
}

void LevelRecords::start() {
  mode = LevelSelectionScript::currentModeName;
  level = pk::Prefs::getInt(store_keys::modeLevel(mode), store_keys::kModeLevelDefault);
  pk::SceneManager& scenes = pk::Engine::current()->scenes();
  if (const CourseMedals* medals = scenes.findFirst<CourseMedals>()) {
    medalTimes_ = medals->times();
    courseHash_ = medals->hash();
  }
  if (courseHash_ == 0)
    if (const CourseRoute* route = scenes.findFirst<CourseRoute>()) courseHash_ = routeHash(*route);
  // The static requests are moved into this level's own flag and cleared, so the level after it is
  // played normally.
  watching_ = replay || LevelRecordBadges::watchNext;
  replay = false;
  LevelRecordBadges::watchNext = false;
  if (adventure() && !watching_) track_.reserve();
  // Relies on mode, level, courseHash_ and watching_, all settled above.
  startGhost();
  started_ = pk::Engine::current()->events().listen<pk::LevelStarted>(
      [this](const pk::LevelStarted&) { runStarted(); });
}

// The listener captures `this`, so its connection must not outlive the component.
void LevelRecords::onDestroy() {
  recording_ = false;
  started_ = {};
}

void LevelRecords::runStarted() {
  if (recording_ || finished_) return;
  if (watching_) {
    startWatching();
    return;
  }
  steps_ = 0;
  overflowed_ = false;
  track_.samples.clear();
  recording_ = true;
  outcome = {};
  if (adventure()) {
    pk::Object* runner = CharacterManager::SelectedPlayer.get();
    runner_ = runner;
    animator_ = runner ? runner->getComponent<pk::Animator>() : nullptr;
    if (pk::Animator* a = animator_.get()) {
      speedId_ = a->floatId("Speed");
      monkeyId_ = a->floatId("monkeyMove");
      unbalancedId_ = a->boolId("unbalanced");
    }
    // Meant to match no play count, so the first sample looks the move up instead of keeping an
    // earlier one.
    plays_ = -1;
  }
  // Started in the same call that zeroes steps_, so the ghost and the recording share their
  // beginning.
  if (GhostRunner* g = ghost.get()) g->go();
}

// Sample k is where the runner stands k fixed steps after the start button: the run's clock is
// the physics' own, so a ghost replays it step for step and its last sample is the run's time.
void LevelRecords::fixedUpdate() {
  if (!recording_) return;
  // Sampling before counting makes the first sample step 0; after n fixed steps the last one is n
  // - 1, and runFinished() adds step n.
  if (runner_) sample(steps_);
  ++steps_;
}

void LevelRecords::sample(std::uint32_t step) {
  const pk::Object* runner = runner_.get();
  if (!runner || overflowed_) return;
  float speed = 0.0f;
  bool flag = false;
  if (pk::Animator* a = animator_.get()) {
    if (!a->layers.empty() && a->layers[0].plays != plays_) {
      plays_ = a->layers[0].plays;  // the state's name is looked at only when it changes
      move_ = static_cast<std::uint8_t>(pk::RunnerPose::moveOf(a->layers[0].state));
    }
    speed = a->getFloat(speedId_);
    // Two animator parameters share the sample's single flag: either one sets it.
    flag = a->getFloat(monkeyId_) > 0.3f || a->getBool(unbalancedId_);
  }
  const RunSample s = makeRunSample(runner->position(), yawOf(*runner), move_, speed, flag, step);
  if (!track_.samples.empty() && track_.samples.back().step == step) {
    track_.samples.back() = s;  // the goal's own sample replaces this step's
    return;
  }
  // Once set, overflowed_ turns later samples away, so the warning comes once per recording, while
  // steps_ goes on counting for the time.
  if (!track_.append(s)) {
    overflowed_ = true;
    pk::Log::warning("LevelRecords: the run is longer than " +
                     std::to_string(RunTrack::kMaxSamples) +
                     " steps; its time counts but no ghost is kept of it");
  }
}

void LevelRecords::runFinished(int points) {
  // Also turns away a second goal, since recording_ is cleared right below.
  if (!recording_) return;
  recording_ = false;
  finished_ = true;
  // The goal is reached in the step that moved the runner there: the run took that many steps.
  const std::uint32_t steps = steps_ > 0 ? steps_ : 1;
  // At least one step is counted, so a goal before the first fixed step still has a time above
  // zero.
  const double seconds = double(steps) * double(RunTrack::kStep);
  if (runner_) sample(steps);
  // Read before the writes below: the points and medal checks further down still need the record
  // as it was before this run.
  const LevelRecord old = level_record::read(mode, level);
  outcome.valid = true;
  outcome.hundredths = level_record::hundredths(seconds);
  outcome.previousBest = old.bestHundredths;
  outcome.medals = medalTimes_.any();
  outcome.medal = level_record::medalFor(medalTimes_, seconds);
  // Strictly faster, so a tie keeps the old record and its run. From 4210 to 4150 hundredths the
  // best becomes 4150 and the gain 60.
  outcome.newRecord = !old.exists() || outcome.hundredths < old.bestHundredths;
  outcome.best = outcome.newRecord ? outcome.hundredths : old.bestHundredths;
  outcome.gainHundredths =
      old.exists() && outcome.newRecord ? old.bestHundredths - outcome.hundredths : 0;
  if (outcome.newRecord) {
    pk::Log::info("LevelRecords: a new record on " + mode + " level " + std::to_string(level) +
                  ": " + level_record::timeText(outcome.hundredths));
    pk::Prefs::setInt(store_keys::bestTime(mode, level), outcome.hundredths);
    if (adventure()) {
      std::string run;
      if (!overflowed_ && track_.samples.size() >= 2) {
        track_.mode = mode;
        track_.level = level;
        track_.courseHash = courseHash_;
        track_.seconds = static_cast<float>(seconds);
        track_.points = points;
        run = track_.toBase64();
      }
      // A record without a run of its own keeps no older, slower one either.
      pk::Prefs::setString(store_keys::bestRun(mode, level), run);
    }
  }
  // Points and medal are judged apart from the time: a slower run can still raise either.
  if (!old.exists() || points > old.bestPoints)
    pk::Prefs::setInt(store_keys::bestPoints(mode, level), points);
  if (outcome.medal > old.medal)
    pk::Prefs::setInt(store_keys::bestMedal(mode, level), static_cast<int>(outcome.medal));
}

// Each early return leaves ghostSource empty and no ghost set, and a played level then simply runs
// without a rival.
void LevelRecords::startGhost() {
  ghostSource.clear();
  if (!adventure() || level < 1) return;
  RunTrack run;
  std::string source;
  if (watching_) {
    // Only the player's own best run is watched, whatever the ghost setting.
    std::string why;
    if (!run_library::chooseGhost(mode, level, courseHash_, run, source, true)) {
      pk::Log::warning("LevelRecords: no best run of " + mode + " level " + std::to_string(level) +
                       " to watch");
      return;
    }
  } else {
    if (store_keys::read(store_keys::kGhosts) != 1) return;
    if (!run_library::chooseGhost(mode, level, courseHash_, run, source, false)) {
      // Nothing of the player's yet: the bot is the rival.
      if (!run_library::botRun(mode, level, courseHash_, run)) return;
      source = "bot";
    }
  }
  const CharacterManager* spawner = pk::Engine::current()->scenes().findFirst<CharacterManager>();
  GhostRunner* g = GhostRunner::spawn(spawner, std::move(run));
  if (!g) return;
  ghost = g;
  // Named only after the spawn succeeded, so the source never describes a ghost that is not there.
  ghostSource = source;
  pk::Log::info("LevelRecords: racing the " + source + " run of " + mode + " level " +
                std::to_string(level));
}

// Watching: the player's runner stands aside, the camera follows the ghost, the clock stays.
void LevelRecords::startWatching() {
  // Nothing has been run yet, but this blocks another start event and opens update()'s way out of
  // the level.
  finished_ = true;
  GamePlayScript::GameStart = false;  // a watched run has no clock to beat
  if (pk::Object* runner = CharacterManager::SelectedPlayer.get()) runner->setActive(false);
  GhostRunner* g = ghost.get();
  if (!g) return;
  if (auto* camera = pk::Engine::current()->scenes().findFirst<pk::CameraRotate>())
    camera->targetObject = &g->object();
  g->go();
}

void LevelRecords::update() {
  if (!watching_ || !finished_) return;
  const GhostRunner* g = ghost.get();
  // Without a ghost the wait begins at once, so a watched level with no run to show still returns
  // to the selection.
  if (g && !g->finished()) return;
  sinceGhostGoal_ += pk::Time::deltaTime();
  // True only in the frame that crosses the limit, so the load is asked for once: going from 2.99
  // to 3.01 passes, and the next frame, coming from 3.01, does not.
  if (sinceGhostGoal_ < kWatchedEndSeconds ||
      sinceGhostGoal_ - pk::Time::deltaTime() >= kWatchedEndSeconds)
    return;
  LevelSelectionScript::SkipModeSelection = true;
  scene_flow::load(scene_flow::kLevelSelection);
}

void LevelRecords::describe(pk::TypeBuilder<LevelRecords>& t) {
  t.field("mode", &LevelRecords::mode)
      .field("level", &LevelRecords::level)
      .field("ghostSource", &LevelRecords::ghostSource)
      .field("ghost", &LevelRecords::ghost)
      .op("recording", &LevelRecords::recording)
      .op("sampleCount", &LevelRecords::sampleCount)
      .op("runTime", &LevelRecords::runTime)
      .op("bestTime", &LevelRecords::bestTime)
      .op("newRecord", &LevelRecords::newRecord)
      .op("gain", &LevelRecords::gain)
      .op("medalWon", &LevelRecords::medalWon)
      .op("watching", &LevelRecords::watching)
      .staticField("replay", &LevelRecords::replay);
}
