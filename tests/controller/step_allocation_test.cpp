// Fixed steps of a running, jumping runner crossing trigger zones must not touch the heap:
// this binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/controller/controller_types.h"
#include "platform/controller/third_person_controller.h"
#include "platform/input/input.h"
#include "platform/ui/ui_types.h"
#include "tests/fixtures/counting_new.h"
#include "tests/physics/physics_fixture.h"

namespace pk::testing {
namespace {

void registerAll(Registry& r) {
  registerUiTypes(r);
  registerControllerTypes(r);
}

TEST(StepAllocation, RunningJumpingAndCrossingZonesAllocatesNothing) {
  std::string objects = R"([{"name": "Controls", "components": [{"type": "PlayControls"}]},
    {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "Collider", "size": [100, 0.2, 100]}]},
    {"name": "Wall", "position": [0, 1, 9], "components": [{"type": "Collider", "size": [30, 2, 0.2]}]})";
  for (int i = 0; i < 8; ++i)
    objects += R"(, {"name": "Zone)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(-6 + 2 * i) + R"(, 1, 3], "components": [
      {"type": "Collider", "size": [1, 2, 1], "isTrigger": true}, {"type": "TriggerProbe"}]})";
  objects += R"(, {"name": "Runner", "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "kinematic": true}, {"type": "ThirdPersonController"}, {"type": "ThirdPersonInput"}]}])";
  PhysicsFixture w(objects, registerAll);
  InputState input;
  Input::install(&input);
  auto run = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      input.gamepadStick({std::sin(i * 0.02f), std::cos(i * 0.013f)});
      input.key(Key::Space, i % 40 == 0);
      w.frames(1);
    }
  };
  run(0, 600);  // every kind of pair and sweep once, so pools and caches are warm
  TriggerProbe::recording = false;  // recorded events are strings: count them only
  const long toldBefore = TriggerProbe::told;
  const long before = allocationsSoFar();
  run(600, 1800);
  const long news = allocationsSoFar() - before;
  Input::install(nullptr);
  EXPECT_GT(TriggerProbe::told, toldBefore) << "the runner never crossed a zone";
  EXPECT_EQ(news, 0) << "allocations in 1200 fixed steps";
}

}  // namespace
}  // namespace pk::testing
