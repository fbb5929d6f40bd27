#pragma once
// Shared setup of the engine benchmarks: the component types they use and a small data folder
// (a 5-object template, a 1,001-object scene and an almost empty one) written on first use.
#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace bench {

// The typical per-object game work: a frame counter and a countdown that rearms itself.
struct Ticker : pk::Component {
  int counter = 0;
  float countdown = 1.0f;
  int fired = 0;
  void update() override {
    ++counter;
    countdown -= pk::Time::deltaTime();
    if (countdown <= 0.0f) {
      countdown += 1.0f;
      ++fired;
    }
  }
  static void describe(pk::TypeBuilder<Ticker>& t) {
    t.field("counter", &Ticker::counter).field("countdown", &Ticker::countdown);
  }
};

// Updates but does nothing: the bare cost of one update call.
struct EmptyUpdate : pk::Component {
  void update() override {}
};

// Data only: never enters an update list.
struct Inert : pk::Component {
  int value = 0;
  static void describe(pk::TypeBuilder<Inert>& t) { t.field("value", &Inert::value); }
};

// Target of delayed calls and owner of waiting routines.
struct Waiter : pk::Component {
  int fired = 0;
  void fire() { ++fired; }
  pk::Routine waitOnce(float seconds) {
    co_await pk::wait(seconds);
    ++fired;
  }
  static void describe(pk::TypeBuilder<Waiter>& t) { t.op("Fire", &Waiter::fire); }
};

void registerTypes(pk::Registry& registry);
// The generated data folder (created once per process).
const std::filesystem::path& assetsDir();

// An engine with the small scene "Main" loaded, its log echo off.
struct World {
  pk::Registry registry;
  pk::Engine engine{registry, assetsDir()};
  pk::Object* root = nullptr;
  bool ok = false;
  World();
};

// Delays spread like the peer's timers: 0.05 s .. 2 s, so firing spans ~120 frames.
inline float spreadDelay(int i, int count) {
  return 0.05f + 1.95f * static_cast<float>(i) / static_cast<float>(count);
}

constexpr float kFrameStep = 1.0f / 60.0f;

}  // namespace bench
