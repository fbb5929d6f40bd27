// Shooting-range costs, headless, on the busiest layout (the tenth: nine targets, seven of them
// swinging or flying): one scoring shot (the ray, the tag's effect spawned, the points, the
// floating points, the broken target shown) and a running range level's frame, with and without
// hit effects playing. Only the measured call is timed; reloading the level when its targets or
// drones are used up is not.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/asset_paths.h"
#include "app/game.h"
#include "app/game_types.h"
#include "bench/bench_game.h"
#include "bench/bench_once.h"
#include "platform/automation/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"
#include "play/score_script.h"
#include "play/shooting_handler.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

struct RangeGame : bench::BenchGame {
  RangeGame()
      : BenchGame("range",
                  "pref set Privacy int 1\npref set ShootingLevel int 10\n"
                  "set LevelSelectionScript.currentModeName Shooting\n") {}
  // The level loaded, its story closed and its countdown running, with bullets and a score that
  // never end it while measured.
  shootingHandler* start() {
    if (!run("load ShootingLevel\nframes 1\nuntil GamePlayScript.OkBtn.active == true 20\n"
             "press GamePlayScript.GameStartFun\nframes 2\n"))
      return nullptr;
    shootingHandler* h = shootingHandler::instance.get();
    if (!h || !h->layout || !h->_pistol) return nullptr;
    h->bullets = 1 << 30;
    h->TotalScores = 1 << 30;
    return h;
  }
};

// The first target still standing, in hierarchy order.
ScoreScript* standing(pk::Object& o) {
  if (auto* s = o.getComponent<ScoreScript>(); s && s->isActiveAndEnabled()) {
    auto* c = o.getComponent<pk::Collider>();
    if (c && c->inWorld()) return s;
  }
  for (const auto& child : o.children())
    if (ScoreScript* s = standing(*child)) return s;
  return nullptr;
}

// One scoring shot at the first target still standing, aimed where it is now.
void BM_RangeShot(benchmark::State& state) {
  RangeGame s;
  if (!s.ok) return state.SkipWithError("the game did not start");
  shootingHandler* h = s.start();
  if (!h) return state.SkipWithError("the level did not start");
  for (auto _ : state) {
    ScoreScript* target = standing(*h->layout);
    if (!target || GamePlayScript::GameComplete) {
      h = s.start();  // every target down or the level over: a fresh one, untimed
      if (!h) return state.SkipWithError("the level did not restart");
      target = standing(*h->layout);
      if (!target) return state.SkipWithError("no target to shoot");
    }
    h->_pistol->AimAt(target->object().position());
    const int before = h->score;
    const auto t0 = Clock::now();
    h->Shoot(true);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    h->Shoot(false);
    if (h->score == before) return state.SkipWithError("the shot missed");
    s.game->frame(kStep);  // removals and effects go on between shots, as in play
  }
}

// A running range level's frame: swings rocking, drones flying, the HUD and the aim read; with
// effects (arg 1) a dirt shot every twelfth frame keeps a burst always alive, on top of the
// muzzle flash and smoke.
void BM_RangeFrame(benchmark::State& state) {
  RangeGame s;
  if (!s.ok) return state.SkipWithError("the game did not start");
  shootingHandler* h = s.start();
  if (!h) return state.SkipWithError("the level did not start");
  const bool effects = state.range(0) != 0;
  pk::Object* dirt = h->layout->findPath("Dirt1");
  if (!dirt) return state.SkipWithError("no dirt in the layout");
  int frame = 0;
  for (auto _ : state) {
    // The drones are gone four seconds after the start: start again before then, untimed.
    if (++frame % 200 == 0) {
      h = s.start();
      if (!h) return state.SkipWithError("the level did not restart");
      dirt = h->layout->findPath("Dirt1");
    }
    if (effects && frame % 12 == 0) {
      h->_pistol->AimAt(dirt->position());
      h->Shoot(true);
      h->Shoot(false);
    }
    if (GamePlayScript::currentTime < 30.0f) GamePlayScript::currentTime = 100.0f;
    const auto t0 = Clock::now();
    s.game->frame(kStep);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
}

BENCHMARK(BM_RangeShot)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(1.0))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(1.0))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
