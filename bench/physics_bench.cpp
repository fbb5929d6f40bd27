// One fixed step of a large course: 600 static pieces, 60 pick-up triggers, 20 hazard zones
// and the runner running and jumping through them, all driven through the engine's frame at
// exactly one fixed step per frame. The median step is exported as the counter "median_us".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/bench_once.h"
#include "platform/controller/controller_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_types.h"

namespace {

namespace fs = std::filesystem;

// Builds the JSON for one object with a single Collider and no separating comma, so the caller
// places those. The name goes in unescaped and must hold no quotes or backslashes.
std::string box(const std::string& name, float x, float y, float z, float sx, float sy, float sz,
                bool trigger) {
  std::ostringstream o;
  o << R"({"name": ")" << name << R"(", "position": [)" << x << ", " << y << ", " << z
    << R"(], "components": [{"type": "Collider", "size": [)" << sx << ", " << sy << ", " << sz
    << "]" << (trigger ? R"(, "isTrigger": true)" : "") << "}]}";
  return o.str();
}

// The process id in the folder name keeps benches running at the same time out of each other's
// files.
fs::path writeCourse() {
  const fs::path dir =
      fs::temp_directory_path() / ("pk_physics_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // engine reads it.
  std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Course"]})";
  std::ostringstream s;
  s << R"({"objects": [{"name": "Controls", "components": [{"type": "PlayControls"}]},)";
  s << box("Ground", 0, -0.1f, 0, 400, 0.2f, 400, false);
  // Course pieces in a ring around the runner's circle, plus steps and walls further out.
  for (int i = 0; i < 600; ++i) {
    // 600 steps of 0.0105 rad make about one full turn, while the radius cycles through 14, 17,
    // 20, 23 and 26: piece 7 sits at 0.0735 rad on radius 20.
    const float a = i * 0.0105f, r = 14.0f + (i % 5) * 3.0f;
    s << ","
      << box("Piece" + std::to_string(i), r * std::cos(a), 0.5f + (i % 3), r * std::sin(a), 1.0f,
             1.0f + (i % 3), 1.0f, false);
  }
  for (int i = 0; i < 60; ++i) {
    // 60 steps of 0.1047 rad also close one turn, on radius 8, the runner's starting distance from
    // the centre.
    const float a = i * 0.1047f;
    s << ","
      << box("Point" + std::to_string(i), 8 * std::cos(a), 1, 8 * std::sin(a), 1, 1, 1, true);
  }
  for (int i = 0; i < 20; ++i)
    s << "," << box("Hazard" + std::to_string(i), -40.0f + 4 * i, 0.5f, 40, 2, 1, 2, true);
  // The capsule's centre is at half its height, which puts its bottom at the object's origin.
  s << R"(, {"name": "Runner", "tag": "Player", "position": [8, 0, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "kinematic": true},
      {"type": "ThirdPersonController"}, {"type": "ThirdPersonInput"}]}]})";
  std::ofstream(dir / "scenes/Course.json") << s.str();
  return dir;
}

void FixedStepOfALargeCourse(benchmark::State& state) {
  pk::Log::setEcho(false);
  pk::Time::reset();
  const fs::path dir = writeCourse();
  pk::Registry registry;
  pk::registerUiTypes(registry);
  pk::registerPhysicsTypes(registry);
  pk::registerControllerTypes(registry);
  pk::InputState input;
  pk::Input::install(&input);
  std::vector<double> steps;
  // Room for about a million samples, so a growing vector does not copy itself between steps.
  steps.reserve(1 << 20);
  {
    // The inner block destroys the world, then the engine it points to, before the input is
    // uninstalled and the folder removed.
    pk::Engine engine(registry, dir);
    pk::PhysicsWorld world(&engine);
    if (!engine.scenes().readBuildList() || !engine.scenes().loadNow("Course")) {
      state.SkipWithError("course did not load");
      return;
    }
    int frame = 0;
    for (auto _ : state) {
      // The stick sweeps round so the runner circles through the pick-ups; it jumps now and then.
      input.gamepadStick({std::cos(frame * 0.01f), std::sin(frame * 0.01f)});
      // Down for one frame in 50, starting with frame 0, and released by the next call, so each
      // jump is a new press.
      input.key(pk::Key::Space, frame % 50 == 0);
      const auto t0 = std::chrono::steady_clock::now();
      engine.frame(pk::Time::kFixedStep);
      steps.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      ++frame;
    }
    // Read here because the world ends with this block.
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
  }
  pk::Input::install(nullptr);
  fs::remove_all(dir);
  // Sorting turns ranks into indexes: of 20000 steps, the median is entry 10000 and p99 entry
  // 19800.
  std::sort(steps.begin(), steps.end());
  if (!steps.empty()) {
    state.counters["median_us"] = steps[steps.size() / 2];
    state.counters["p99_us"] = steps[steps.size() * 99 / 100];
  }
}
// With an explicit count the library skips its trial runs, each of which would write and load the
// course again.
BENCHMARK(FixedStepOfALargeCourse)
    ->Iterations(pk::bench::iterations(20000))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
