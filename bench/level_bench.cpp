// Level play costs, headless: the start of a level (the level scene, the environment scene
// beside it, the level's content and the runner, up to the first frame), a running level's frame
// (HUD, countdown and the runner's controls; no physics yet), what recording the run adds to a
// fixed step (one sample of the runner: place, facing, movement), and the tween facility with
// 1,000 tweens running at once. Medians over repetitions are the figures bench/compare reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/asset_paths.h"
#include "app/game.h"
#include "app/game_types.h"
#include "bench/bench_game.h"
#include "bench/bench_once.h"
#include "platform/automation/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/tweener.h"
#include "play/game_play_script.h"
#include "play/level_records.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

// A forest level (the fifth) chosen from the level screen, as a player's run leaves it.
struct HeadlessGame : bench::BenchGame {
  HeadlessGame()
      : BenchGame("level",
                  "pref set Privacy int 1\npref set forestLevel int 5\n"
                  "set LevelSelectionScript.currentModeName forest\n") {}
};

// From the level button's load (a replacing load of "GamePlay", which brings "GameEnv" beside
// it) to the end of the level's first frame, in which the environment, the level's content and
// the runner appear and the story starts typing.
void BM_LevelStart(benchmark::State& state) {
  HeadlessGame s;  // one game per benchmark, ended before the process's own exit
  if (!s.ok) return state.SkipWithError("the game did not start");
  pk::SceneManager& scenes = s.game->engine().scenes();
  scenes.loadNow("GamePlay");  // the files parsed once, as a player's second level would find them
  s.game->frame(kStep);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scenes.loadScene("GamePlay");
    s.game->frame(kStep);  // the load happens at the end of this frame
    s.game->frame(kStep);  // the level's first frame
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    // The clock starts at the level's own time, as the loaded scene gives it.
    const auto& play = GamePlayScript::instance;
    if (!scenes.findLoaded("GameEnv") || !play || play->currentLevel != 5 ||
        play->LevelTime.size() < 5 || GamePlayScript::currentTime != play->LevelTime[4])
      return state.SkipWithError("the level did not start as a player's would");
  }
}

// A running level's frame: story closed, clock counting, HUD written, the controls read.
void BM_RunningLevelFrame(benchmark::State& state) {
  HeadlessGame s;  // one game per benchmark, ended before the process's own exit
  if (!s.ok) return state.SkipWithError("the game did not start");
  if (!s.run("load GamePlay\nframes 1\nuntil GamePlayScript.OkBtn.active == true 10\n"
             "press GamePlayScript.GameStartFun\nframes 30\n"))
    return state.SkipWithError("the level did not start");
  for (auto _ : state) {
    s.game->frame(kStep);
    // A long run outlasts any level's clock; topping it up keeps every timed frame a running one.
    if (GamePlayScript::currentTime < 30.0f) GamePlayScript::currentTime = 100.0f;
  }
  if (!s.run("expect GamePlayScript.GameComplete == false\n"))
    state.SkipWithError("the level ended while timed");
}

// The recorder's share of one fixed step of a running level: LevelRecords' fixed update, which
// samples the runner into the buffer reserved at the level's start (started over when full).
void BM_RecordedStep(benchmark::State& state) {
  HeadlessGame s;
  if (!s.ok) return state.SkipWithError("the game did not start");
  if (!s.run("load GamePlay\nframes 1\nuntil GamePlayScript.OkBtn.active == true 10\n"
             "press GamePlayScript.GameStartFun\nframes 30\n"))
    return state.SkipWithError("the level did not start");
  LevelRecords* records = s.game->engine().scenes().findFirst<LevelRecords>();
  if (!records || !records->recording()) return state.SkipWithError("the run is not recorded");
  for (auto _ : state) {
    records->fixedUpdate();
    if (records->sampleCount() >= static_cast<int>(RunTrack::kMaxSamples) - 1) {
      state.PauseTiming();
      records->restartRecording();
      state.ResumeTiming();
    }
  }
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Tweened : pk::Component {
  float value = 0.0f;
  void Set(float v) { value = v; }
  static void describe(pk::TypeBuilder<Tweened>& t) { t.op("Set", &Tweened::Set); }
};

// 1,000 tweens alive at once on 100 objects; the figure is the cost per tween per frame.
void BM_Tweens(benchmark::State& state) {
  pk::Log::setEcho(false);
  pk::Registry registry;
  pk::registerTweenTypes(registry);
  registry.add<Tweened>("Tweened");
  pk::Time::reset();
  pk::Engine engine(registry, fs::temp_directory_path());
  const int count = static_cast<int>(state.range(0));
  std::vector<Tweened*> targets;
  for (int i = 0; i < 100; ++i) {
    pk::Object proto("Target");
    proto.addComponent<Tweened>();
    targets.push_back(engine.instantiate(proto)->getComponent<Tweened>());
  }
  for (int i = 0; i < count; ++i)
    pk::Tweener::value(*targets[static_cast<std::size_t>(i % 100)], 0.0f, 1000.0f, 1e6f, "Set");
  engine.frame(kStep);  // the tweeners start
  for (auto _ : state) engine.frame(kStep);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  pk::Time::reset();
}

BENCHMARK(BM_LevelStart)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(1.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningLevelFrame)->MinTime(pk::bench::minTime(1.0))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordedStep)->MinTime(pk::bench::minTime(1.0))->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Tweens)->Arg(1000)->MinTime(pk::bench::minTime(1.0))->Unit(benchmark::kMicrosecond);

}  // namespace
