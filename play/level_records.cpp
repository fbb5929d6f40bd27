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
#include "play/ghost_runner.h"
#include "play/run_library.h"
#include "shell/level/character_manager.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"
#include "world/runner_pose.h"

namespace {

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
    std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %d;", double(p.to.x), double(p.to.y),
                  double(p.to.z), int(p.action));
    text += buf;
  }
  return run_bytes::fnv1a64(text);
}

}  // namespace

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
  if (adventure()) track_.reserve();
  startGhost();
}

void LevelRecords::onDestroy() { recording_ = false; }

void LevelRecords::runStarted() {
  if (recording_) return;
  startedAt_ = pk::Time::time();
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
    plays_ = -1;
    sample();
  }
  if (GhostRunner* g = ghost.get()) g->go();
}

void LevelRecords::fixedUpdate() {
  if (!recording_) return;
  ++steps_;
  if (runner_) sample();
}

void LevelRecords::sample() {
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
    flag = a->getFloat(monkeyId_) > 0.3f || a->getBool(unbalancedId_);
  }
  const RunSample s = makeRunSample(runner->position(), yawOf(*runner), move_, speed, flag, steps_);
  if (!track_.samples.empty() && track_.samples.back().step == steps_) {
    track_.samples.back() = s;  // the goal's own sample replaces this step's
    return;
  }
  if (!track_.append(s)) {
    overflowed_ = true;
    pk::Log::warning("LevelRecords: the run is longer than " +
                     std::to_string(RunTrack::kMaxSamples) +
                     " steps; its time counts but no ghost is kept of it");
  }
}

void LevelRecords::runFinished(int points) {
  if (!recording_) return;
  recording_ = false;
  const double seconds = pk::Time::time() - startedAt_;
  if (runner_) {
    ++steps_;  // the goal's place, at the end of the step that reached it
    sample();
  }
  const LevelRecord old = level_record::read(mode, level);
  outcome.valid = true;
  outcome.hundredths = level_record::hundredths(seconds);
  outcome.previousBest = old.bestHundredths;
  outcome.medals = medalTimes_.any();
  outcome.medal = level_record::medalFor(medalTimes_, seconds);
  outcome.newRecord = !old.exists() || outcome.hundredths < old.bestHundredths;
  outcome.best = outcome.newRecord ? outcome.hundredths : old.bestHundredths;
  outcome.gainHundredths =
      old.exists() && outcome.newRecord ? old.bestHundredths - outcome.hundredths : 0;
  if (outcome.newRecord) {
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
  if (!old.exists() || points > old.bestPoints)
    pk::Prefs::setInt(store_keys::bestPoints(mode, level), points);
  if (outcome.medal > old.medal)
    pk::Prefs::setInt(store_keys::bestMedal(mode, level), static_cast<int>(outcome.medal));
}

void LevelRecords::startGhost() {
  ghostSource.clear();
  if (!adventure() || level < 1) return;
  if (store_keys::read(store_keys::kGhosts) != 1) return;
  RunTrack run;
  std::string source;
  if (!run_library::chooseGhost(mode, level, courseHash_, run, source)) return;
  const CharacterManager* spawner = pk::Engine::current()->scenes().findFirst<CharacterManager>();
  GhostRunner* g = GhostRunner::spawn(spawner, std::move(run));
  if (!g) return;
  ghost = g;
  ghostSource = source;
  pk::Log::info("LevelRecords: racing the " + source + " run of " + mode + " level " +
                std::to_string(level));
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
      .op("medalWon", &LevelRecords::medalWon);
}
