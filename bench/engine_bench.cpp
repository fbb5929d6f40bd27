// Engine core costs: a frame with many updating objects, scene loads, instancing and removal,
// delayed calls and waiting routines. Figures per object / per call are exported as counters
// (plain averages, so bench/compare can read them from the JSON output as they are).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_world.h"
#include "platform/core/log.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kFrameStep;

double secondsSince(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Mean cost of one frame of `world` over `frames` frames.
double frameSeconds(bench::World& world, int frames) {
  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) world.engine.frame(kFrameStep);
  return secondsSince(t0) / frames;
}

enum Kind { kTicker, kEmptyUpdate, kInert, kNone };

pk::Object* spawn(bench::World& world, int n, Kind kind) {
  pk::Object proto("Item");
  if (kind == kTicker) proto.addComponent<bench::Ticker>();
  if (kind == kEmptyUpdate) proto.addComponent<bench::EmptyUpdate>();
  if (kind == kInert) proto.addComponent<bench::Inert>();
  pk::Object holderProto("Holder");
  pk::Object* holder = world.engine.instantiate(holderProto, world.root);
  for (int i = 0; i < n; ++i) {
    pk::Object* o = world.engine.instantiate(proto, holder);
    if (kind == kTicker) o->getComponent<bench::Ticker>()->countdown = 0.5f + (i % 97) * 0.01f;
  }
  return holder;
}

// One frame with N objects. per_object_ns is the frame cost above an empty frame divided by N
// (the peer's definition); the Google Benchmark time is the whole frame.
void BM_Frame(benchmark::State& state, Kind kind) {
  const int n = static_cast<int>(state.range(0));
  bench::World world;
  if (!world.ok) return state.SkipWithError("the bench scene did not load");
  const double empty = frameSeconds(world, 2000);
  pk::Object* holder = spawn(world, n, kind);
  frameSeconds(world, 30);  // starts, warm caches
  auto t0 = Clock::now();
  for (auto _ : state) world.engine.frame(kFrameStep);
  const double perFrame = secondsSince(t0) / static_cast<double>(state.iterations());
  if (kind == kTicker) {
    // Every ticker must have run every frame, or the figure means nothing.
    const int first = holder->child(0)->getComponent<bench::Ticker>()->counter;
    for (std::size_t i = 0; i < holder->childCount(); ++i)
      if (holder->child(i)->getComponent<bench::Ticker>()->counter != first)
        return state.SkipWithError("some tickers missed frames");
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["empty_frame_us"] = empty * 1e6;
  state.counters["frame_us"] = perFrame * 1e6;
  state.counters["per_object_ns"] = n > 0 ? (perFrame - empty) / n * 1e9 : 0.0;
}
BENCHMARK_CAPTURE(BM_Frame, ticker, kTicker)
    ->ArgName("objects")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, empty_update, kEmptyUpdate)
    ->ArgName("objects")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, inert, kInert)
    ->ArgName("objects")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, plain, kNone)
    ->ArgName("objects")
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

std::size_t countTree(const pk::Object& o) {
  std::size_t n = 1;
  for (const auto& c : o.children()) n += countTree(*c);
  return n;
}
std::size_t countObjects(const pk::Scene& scene) {
  std::size_t n = 0;
  for (const auto& r : scene.roots()) n += countTree(*r);
  return n;
}

// Replace-load of the 1,001-object scene from "Main". arg 0: cached prototype; arg 1: parsed
// from JSON each time (template included). back_ms is the load of "Main" that removes it.
void BM_LoadBigScene(benchmark::State& state) {
  const bool fromJson = state.range(0) != 0;
  bench::World world;
  if (!world.ok) return state.SkipWithError("the bench scene did not load");
  auto& scenes = world.engine.scenes();
  double back = 0.0;
  for (auto _ : state) {
    if (fromJson) scenes.loader().clearCache();
    auto t0 = Clock::now();
    const bool loaded = scenes.loadNow("Big");
    auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (!loaded) return state.SkipWithError("Big did not load");
    if (countObjects(*scenes.activeScene()) != 1001)
      return state.SkipWithError("Big does not hold 1,001 objects");
    scenes.loadNow("Main");
    back += secondsSince(t1);
  }
  state.counters["back_ms"] = back / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_LoadBigScene)
    ->ArgName("from_json")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 1,000 copies of the 5-object template under one parent, then their removal (destroy each,
// then the frame that removes them). arg 0 picks the timed part: 0 instancing, 1 removal in
// creation order (first child first), 2 removal in reverse order.
void BM_Instances(benchmark::State& state) {
  constexpr int kCount = 1000;
  const bool timeRemoval = state.range(0) != 0;
  const bool reverse = state.range(0) == 2;
  bench::World world;
  if (!world.ok) return state.SkipWithError("the bench scene did not load");
  std::string error;
  pk::Object* tpl = world.engine.scenes().loader().templatePrototype("Obj", error);
  if (!tpl) return state.SkipWithError(error.c_str());
  pk::Object holderProto("Holder");
  pk::Object* holder = world.engine.instantiate(holderProto, world.root);
  std::vector<pk::Object*> made(kCount);
  double inst = 0.0, removal = 0.0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kCount; ++i) made[i] = world.engine.instantiate(*tpl, holder);
    const double a = secondsSince(t0);
    world.engine.frame(kFrameStep);  // their starts, outside both timings
    auto t1 = Clock::now();
    if (reverse) {
      for (auto it = made.rbegin(); it != made.rend(); ++it) world.engine.destroy(*it);
    } else {
      for (pk::Object* o : made) world.engine.destroy(o);
    }
    world.engine.frame(kFrameStep);
    const double b = secondsSince(t1);
    if (holder->childCount() != 0) return state.SkipWithError("copies left after removal");
    inst += a;
    removal += b;
    state.SetIterationTime(timeRemoval ? b : a);
  }
  const double iters = static_cast<double>(state.iterations());
  state.counters["instantiate_ms"] = inst / iters * 1e3;
  state.counters["remove_ms"] = removal / iters * 1e3;
}
BENCHMARK(BM_Instances)
    ->ArgName("timed")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 10,000 delayed calls (arg 0) or waiting routines (arg 1) on one component, due over ~2 s of
// game time; frames run until all have fired. total_us_per_call excludes the empty-frame cost of
// those frames, as the peer does; fire_us_per_call is the firing part alone.
void BM_Waits(benchmark::State& state) {
  constexpr int kCount = 10000;
  const bool routines = state.range(0) != 0;
  bench::World world;
  if (!world.ok) return state.SkipWithError("the bench scene did not load");
  pk::Object holderProto("Waiter");
  holderProto.addComponent<bench::Waiter>();
  auto* waiter = world.engine.instantiate(holderProto, world.root)->getComponent<bench::Waiter>();
  world.engine.frame(kFrameStep);
  const double empty = frameSeconds(world, 2000);
  double schedule = 0.0, fire = 0.0;
  for (auto _ : state) {
    waiter->fired = 0;
    auto t0 = Clock::now();
    if (routines) {
      for (int i = 0; i < kCount; ++i)
        waiter->startRoutine(waiter->waitOnce(bench::spreadDelay(i, kCount)));
    } else {
      for (int i = 0; i < kCount; ++i) waiter->invoke("Fire", bench::spreadDelay(i, kCount));
    }
    auto t1 = Clock::now();
    int frames = 0;
    while (waiter->fired < kCount && frames < 1000) {
      world.engine.frame(kFrameStep);
      ++frames;
    }
    const double firing = secondsSince(t1) - frames * empty;
    if (waiter->fired != kCount) return state.SkipWithError("not every wait completed");
    schedule += std::chrono::duration<double>(t1 - t0).count();
    fire += firing;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() + firing);
  }
  const double calls = static_cast<double>(state.iterations()) * kCount;
  state.counters["schedule_us_per_call"] = schedule / calls * 1e6;
  state.counters["fire_us_per_call"] = fire / calls * 1e6;
  state.counters["total_us_per_call"] = (schedule + fire) / calls * 1e6;
}
BENCHMARK(BM_Waits)
    ->ArgName("routines")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
