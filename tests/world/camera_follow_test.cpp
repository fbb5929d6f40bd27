// The level camera following a runner over a small course: it stays out of the solids behind the
// runner, fades what stands between, tips the view down as an edge comes up, swings back behind
// the running target after a drag, and leads the view along the runner's travel.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/input/input.h"
#include "platform/ui/ui_types.h"
#include "tests/physics/physics_fixture.h"
#include "world/camera_rotate.h"
#include "world/occluder_fade.h"
#include "world/world_types.h"

namespace pk {
namespace {

using testing::PhysicsFixture;

void registerAll(Registry& r) {
  registerGraphicsTypes(r);
  registerUiTypes(r);
  registerWorldTypes(r);
}

// A camera following "Runner" (a kinematic capsule with a mesh of its own) with the level's
// follow settings; `more` adds objects.
std::string course(const std::string& more, const std::string& cameraExtra = "") {
  return R"([
    {"name": "Runner", "position": [0, 0, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "kinematic": true}],
     "children": [{"name": "Body", "position": [0, 0.9, 0], "components": [
       {"type": "MeshRenderer", "mesh": "capsule"}]}]},
    {"name": "Cam", "rotation": [18, 0, 0], "components": [
      {"type": "CameraRotate", "targetObject": "Runner", "targetOffset": [0, -1.2, 0],
       "averageDistance": 6, "yDeg": 18, "clearance": 0.25, "fadeOccluders": true)" +
         cameraExtra + R"(}]})" + (more.empty() ? "" : ", " + more) + "]";
}

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Input::install(&input);
  }
  void TearDown() override {
    Input::install(nullptr);
    Log::setEcho(true);
  }
  static CameraRotate& cam(PhysicsFixture& w) {
    return *w.find("Cam").getComponent<CameraRotate>();
  }
  static float fadeOf(PhysicsFixture& w, const std::string& path) {
    return w.find(path).getComponent<MeshRenderer>()->fade;
  }
  // Moves the runner `metres` per second along `dir` for `seconds` (60 frames a second).
  static void run(PhysicsFixture& w, glm::vec3 velocity, float seconds) {
    Object& runner = w.find("Runner");
    const int n = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < n; ++i) {
      runner.setPosition(runner.position() + velocity / 60.0f);
      w.frames(1, 1.0f / 60.0f);
    }
  }
  InputState input;
};

TEST_F(CameraFollowTest, ALedgeBehindTheRunnerKeepsTheCameraInFrontOfItAndItBacksOutOnceClear) {
  // A high wall 3 m behind the runner, right where the orbit wants the camera (6 m back).
  PhysicsFixture w(course(R"({"name": "Ledge", "position": [0, 2, -3], "components": [
      {"type": "Collider", "size": [6, 6, 0.5]}]})"),
                   registerAll);
  w.frames(60, 1.0f / 60.0f);
  const glm::vec3 eye = w.find("Cam").position();
  EXPECT_GT(eye.z, -3.0f + 0.25f + 0.2f) << "the camera's sphere stays on the runner's side";
  EXPECT_LT(eye.z, 0.0f) << "still behind the runner";
  // The ledge gone, the camera eases back out to its orbit distance.
  w.find("Ledge").setActive(false);
  w.frames(120, 1.0f / 60.0f);
  const float back =
      glm::length(glm::vec2(w.find("Cam").position().z, w.find("Cam").position().y - 1.2f));
  EXPECT_GT(-w.find("Cam").position().z, 5.0f) << "back at about the orbit's 6 m (" << back << ")";
}

TEST_F(CameraFollowTest, OutFromUnderARoofTheCameraKeepsBackAndNeverEntersIt) {
  // A crouch roof whose underside is below the runner's chest; the runner runs out from under it.
  PhysicsFixture w(course(R"({"name": "Roof", "position": [0, 1.35, 0], "components": [
      {"type": "Collider", "size": [3, 0.4, 6]}]})"),
                   registerAll);
  w.frames(60, 1.0f / 60.0f);
  Object& runner = w.find("Runner");
  float nearest = 1e9f;
  for (int i = 0; i < 90; ++i) {  // 1.5 s at 3 m/s: from the middle to 1.5 m past its end
    runner.setPosition(runner.position() + glm::vec3(0.0f, 0.0f, 3.0f / 60.0f));
    w.frames(1, 1.0f / 60.0f);
    const glm::vec3 eye = w.find("Cam").position();
    const glm::vec3 chest = runner.position() + glm::vec3(0.0f, 1.2f, 0.0f);
    if (runner.position().z > 3.0f) nearest = std::min(nearest, glm::length(eye - chest));
    const bool insideRoof = std::fabs(eye.x) < 1.5f + 0.25f &&
                            std::fabs(eye.y - 1.35f) < 0.2f + 0.25f &&
                            std::fabs(eye.z) < 3.0f + 0.25f;
    ASSERT_FALSE(insideRoof) << "the camera's sphere in the roof at frame " << i;
  }
  EXPECT_GT(nearest, 4.0f) << "the roof's end behind her never pulls the camera into her back";
}

TEST_F(CameraFollowTest, AHeldHeightKeepsTheViewOverWhereTheRunnerSankUntilANewTarget) {
  PhysicsFixture w(course(R"({"name": "Next", "position": [0, -4, 10]})"), registerAll);
  w.frames(60, 1.0f / 60.0f);
  const float standing = w.find("Cam").position().y;
  cam(w).HoldHeight();                // the run failed: she fell in
  run(w, {0.0f, -4.0f, 1.0f}, 1.0f);  // sinking 4 m, drifting on
  w.frames(60, 1.0f / 60.0f);
  EXPECT_NEAR(w.find("Cam").position().y, standing, 0.3f) << "the view stays over the water";
  EXPECT_GT(w.find("Cam").position().z, -6.0f + 0.5f) << "and still follows her across";
  // Another target (a ghost to watch, the next run's runner) is followed down again.
  cam(w).targetObject = &w.find("Next");
  w.frames(120, 1.0f / 60.0f);
  EXPECT_FALSE(cam(w).heightHeld());
  EXPECT_LT(w.find("Cam").position().y, standing - 2.0f);
}

TEST_F(CameraFollowTest, WhatStandsBetweenCameraAndRunnerFadesTheRestAndTheRunnerStayOpaque) {
  PhysicsFixture w(course(R"({"name": "Trunk", "position": [0, 2, -2.5], "scale": [0.5, 2, 0.5],
       "components": [{"type": "MeshRenderer", "mesh": "cylinder"}]},
     {"name": "Aside", "position": [4, 1, -2.5], "components": [{"type": "MeshRenderer"}]},
     {"name": "Ground", "position": [0, 0, 0], "components": [
       {"type": "MeshRenderer", "mesh": "plane"}]})"),
                   registerAll);
  w.frames(60, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(fadeOf(w, "Trunk"), 0.3f) << "a trunk on the sight line fades";
  EXPECT_FLOAT_EQ(fadeOf(w, "Aside"), 1.0f);
  EXPECT_FLOAT_EQ(fadeOf(w, "Ground"), 1.0f) << "a plane (ground, water) never fades";
  EXPECT_FLOAT_EQ(fadeOf(w, "Body"), 1.0f) << "nor the runner itself";
  // Out of the way again, it comes back.
  w.find("Trunk").setPosition({-4.0f, 2.0f, -2.5f});
  w.frames(60, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(fadeOf(w, "Trunk"), 1.0f);
  // A camera switched off leaves nothing faded behind it.
  w.find("Trunk").setPosition({0.0f, 2.0f, -2.5f});
  w.frames(60, 1.0f / 60.0f);
  ASSERT_LT(fadeOf(w, "Trunk"), 1.0f);
  cam(w).setEnabled(false);
  EXPECT_FLOAT_EQ(fadeOf(w, "Trunk"), 1.0f);
}

TEST_F(CameraFollowTest, TheViewTipsDownAsAnEdgeComesUpAndLevelsOnTheFloor) {
  // An 18 m floor ending at z 8; beyond it nothing.
  PhysicsFixture w(course(R"({"name": "Floor", "position": [0, -0.25, -1], "components": [
      {"type": "Collider", "size": [3, 0.5, 18]}]})",
                          R"(, "airPitch": 14, "lookAhead": 0.3)"),
                   registerAll);
  auto pitch = [&] { return std::fabs(glm::degrees(glm::pitch(w.find("Cam").rotation()))); };
  w.find("Runner").setPosition({0, 0, -8});
  w.frames(30, 1.0f / 60.0f);
  run(w, {0, 0, 5}, 1.6f);  // running, at z 0
  EXPECT_NEAR(pitch(), 18.0f, 0.5f) << "floor ahead: no tilt";
  const float plainOrbitZ = w.find("Runner").position().z - 6.0f * std::cos(glm::radians(18.0f));
  EXPECT_GT(cam(w).position.z - plainOrbitZ, 0.8f)
      << "the orbit centre leads the runner, so the camera comes along ahead of the plain orbit";
  run(w, {0, 0, 5}, 1.5f);  // at z 7.5: the edge half a metre ahead
  EXPECT_GT(pitch(), 18.0f + 8.0f) << "tipped down toward the drop";
  // Standing still in the middle of the floor again: it eases back level.
  w.find("Runner").setPosition({0, 0, 0});
  w.frames(240, 1.0f / 60.0f);
  EXPECT_NEAR(pitch(), 18.0f, 0.5f);
}

TEST_F(CameraFollowTest, AfterADragTheYawSwingsBackBehindTheRunningRunnerAfterTheDelay) {
  PhysicsFixture w(course(R"({"name": "Floor", "position": [0, -0.25, 0], "components": [
      {"type": "Collider", "size": [400, 0.5, 400]}]})",
                          R"(, "recentreRate": 90, "recentreDelay": 0.8)"),
                   registerAll);
  w.frames(10, 1.0f / 60.0f);
  CameraRotate& c = cam(w);
  // A drag that leaves the view looking 60 degrees to the right of where the runner goes (+z).
  c.OnBeginDrag();
  c.xDeg = 60.0f;
  w.frames(1, 1.0f / 60.0f);
  c.OnEndrag();
  run(w, {0, 0, 5}, 0.6f);
  EXPECT_NEAR(c.xDeg, 60.0f, 1e-3f) << "not before the delay";
  run(w, {0, 0, 5}, 2.0f);
  EXPECT_NEAR(c.xDeg, 0.0f, 2.5f) << "behind the runner again";
  // Without a drag it leaves a yaw the player set alone: the swing ended behind the runner.
  c.xDeg = 30.0f;
  run(w, {0, 0, 5}, 2.0f);
  EXPECT_NEAR(c.xDeg, 30.0f, 1e-3f);
  // Standing still after a drag: nothing to swing behind.
  c.OnBeginDrag();
  w.frames(1, 1.0f / 60.0f);
  c.OnEndrag();
  w.frames(120, 1.0f / 60.0f);
  EXPECT_NEAR(c.xDeg, 30.0f, 1e-3f);
}

TEST(SegmentCrossesBox, Cases) {
  const glm::vec3 lo{-1, -1, -1}, hi{1, 1, 1};
  struct Case {
    glm::vec3 a, b;
    bool crosses;
  };
  const Case cases[] = {
      {{-3, 0, 0}, {3, 0, 0}, true},    // straight through
      {{-3, 2, 0}, {3, 2, 0}, false},   // above it
      {{-3, 0, 0}, {-2, 0, 0}, false},  // stops short
      {{0, 0, 0}, {0, 0, 0}, true},     // a point inside
      {{-3, -3, 0}, {3, 3, 0}, true},   // diagonal through a corner's reach
      {{-3, 0, 0}, {0, 3, 0}, false},   // passes by the corner outside
  };
  for (const Case& c : cases) EXPECT_EQ(segmentCrossesBox(c.a, c.b, lo, hi), c.crosses);
}

}  // namespace
}  // namespace pk
