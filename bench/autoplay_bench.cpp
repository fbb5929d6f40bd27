// The autoplay bot's run of every adventure level, headless: each level played once per
// iteration from its load to its goal, and all of them in a row. The figure is the speed-up over
// real time (game seconds played / wall seconds), reported as the counter "x_real_time"; the
// target is at least 500. Also one fixed step of the largest level while the bot runs it: the
// whole frame at one fixed step per frame (the runner's controller, the physics and its
// triggers, and the frame's updates and UI besides: an upper bound) and the physics step alone,
// each as its median in microseconds; the target is at most 300.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "app/asset_paths.h"
#include "app/game.h"
#include "app/game_types.h"
#include "bench/bench_game.h"
#include "bench/bench_once.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "play/autoplay_run.h"
#include "play/game_play_script.h"
#include "shell/progress/game_modes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct HeadlessGame : bench::BenchGame {
  HeadlessGame() : BenchGame("autoplay") {}
  // One level; the game seconds played (from the load to the end), or a negative number.
  double play(const std::string& spec) {
    double played = 0.0;
    const AutoplayResult r = autoplayLevel(spec, [&](float dt) {
      game->frame(dt);
      played += dt;
      return true;
    });
    return r.finished ? played : -1.0;
  }
};

// Made with the first benchmark and ended by main before the process's own static lists (the
// live effects and texts) go away at exit.
std::unique_ptr<HeadlessGame> gShared;
HeadlessGame& shared() {
  if (!gShared) {
    gShared = std::make_unique<HeadlessGame>();
    // The process's first level also reads and caches the scene and template files (a launch
    // does that once): played once untimed, so each level's figure is its own run.
    if (gShared->ok) gShared->play("forest:1");
  }
  return *gShared;
}

void report(benchmark::State& state, double gameSeconds, double wallSeconds) {
  state.counters["game_s"] = gameSeconds;
  state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}

// Each iteration plays `specs` in order; the figures are per iteration.
void playTimed(benchmark::State& state, const std::vector<std::string>& specs) {
  HeadlessGame& g = shared();
  if (!g.ok) return state.SkipWithError("the game did not start");
  double game = 0.0, wall = 0.0;
  for (auto _ : state) {
    for (const std::string& spec : specs) {
      const auto t0 = Clock::now();
      const double played = g.play(spec);
      wall += std::chrono::duration<double>(Clock::now() - t0).count();
      if (played < 0.0) return state.SkipWithError(("the bot did not finish " + spec).c_str());
      game += played;
    }
  }
  const double n = static_cast<double>(state.iterations());
  report(state, game / n, wall / n);
}

void BM_AutoplayLevel(benchmark::State& state, std::string spec) { playTimed(state, {spec}); }

void BM_AutoplayAllLevels(benchmark::State& state, std::vector<std::string> specs) {
  playTimed(state, specs);
}

// Levels with a course: those whose template carries a route (the others are placeholders).
std::vector<std::string> builtLevels() {
  std::vector<std::string> out;
  const pk::AssetPaths paths = pk::findAssets({}, nullptr);
  for (const GameMode& m : kGameModes) {
    if (!isAdventureMode(m.name)) continue;
    std::string title(m.name);
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
    for (int level = 1; level <= GamePlayScript::kLevelsPerMode; ++level) {
      const fs::path t =
          paths.assets / "templates" / (title + "Level" + std::to_string(level) + ".json");
      std::error_code ec;
      if (fs::file_size(t, ec) > 0 && !ec) {
        std::ifstream in(t);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.find("\"CourseRoute\"") != std::string::npos)
          out.push_back(std::string(m.name) + ":" + std::to_string(level));
      }
    }
  }
  return out;
}

// The level with the most colliders in its template.
std::string largestLevel(const std::vector<std::string>& levels, std::size_t& colliders) {
  const pk::AssetPaths paths = pk::findAssets({}, nullptr);
  std::string best;
  colliders = 0;
  for (const std::string& spec : levels) {
    std::string title = spec.substr(0, spec.find(':'));
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
    std::ifstream in(paths.assets / "templates" /
                     (title + "Level" + spec.substr(spec.find(':') + 1) + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::size_t n = 0;
    for (std::size_t at = text.find("\"Collider\""); at != std::string::npos;
         at = text.find("\"Collider\"", at + 1))
      ++n;
    if (n > colliders) colliders = n, best = spec;
  }
  return best;
}

double median(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Under `valgrind --tool=callgrind --collect-atstart=no` the instructions of exactly the timed
// physics steps are counted (each call turns counting on or off): a figure the machine's load
// does not move. Elsewhere a few instructions that do nothing.
void countInstructions() {
#if __has_include(<valgrind/callgrind.h>)
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

void BM_FixedStepOfTheLargestLevel(benchmark::State& state, std::string spec,
                                   std::size_t colliders) {
  HeadlessGame& g = shared();
  if (!g.ok) return state.SkipWithError("the game did not start");
  pk::Engine& engine = g.game->engine();
  std::vector<double> frames, physics;
  frames.reserve(1 << 16);
  physics.reserve(1 << 16);
  bool running = false;
  const std::function<void(float)> step = engine.physicsStep;
  engine.physicsStep = [&](float fixed) {
    const auto t0 = Clock::now();
    if (running) countInstructions();
    step(fixed);
    if (running) countInstructions();
    if (running)
      physics.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  };
  for (auto _ : state) {
    const AutoplayResult r = autoplayLevel(
        spec,
        [&](float dt) {
          running = GamePlayScript::GameStart && !GamePlayScript::GameComplete;
          const auto t0 = Clock::now();
          g.game->frame(dt);
          if (running)
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
          return true;
        },
        pk::Time::kFixedStep);
    if (!r.finished) {
      engine.physicsStep = step;
      return state.SkipWithError(("the bot did not finish " + spec).c_str());
    }
  }
  engine.physicsStep = step;
  state.SetLabel(spec);
  state.counters["template_colliders"] = static_cast<double>(colliders);
  state.counters["steps"] = static_cast<double>(physics.size());
  state.counters["frame_median_us"] = median(frames);
  state.counters["physics_median_us"] = median(physics);
}

const bool registered = [] {
  const std::vector<std::string> levels = builtLevels();
  for (const std::string& spec : levels)
    benchmark::RegisterBenchmark(("BM_AutoplayLevel/" + spec).c_str(), BM_AutoplayLevel, spec)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(pk::bench::iterations(1));
  benchmark::RegisterBenchmark("BM_AutoplayAllLevels", BM_AutoplayAllLevels, levels)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(pk::bench::iterations(1));
  std::size_t colliders = 0;
  const std::string largest = largestLevel(levels, colliders);
  if (!largest.empty())
    benchmark::RegisterBenchmark("BM_FixedStepOfTheLargestLevel", BM_FixedStepOfTheLargestLevel,
                                 largest, colliders)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(pk::bench::iterations(1));
  // The level the physics figures are compared on (its colliders are in the peer kit), kept
  // fixed while the largest level changes as courses grow.
  const std::string compared = "warehouse:10";
  if (compared != largest && std::find(levels.begin(), levels.end(), compared) != levels.end()) {
    std::size_t n = 0;
    largestLevel({compared}, n);
    benchmark::RegisterBenchmark("BM_FixedStepOfTheComparedLevel", BM_FixedStepOfTheLargestLevel,
                                 compared, n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(pk::bench::iterations(1));
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  gShared.reset();
  benchmark::Shutdown();
  return 0;
}
