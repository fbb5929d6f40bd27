// The courses' moving decks with a runner (a "Player" capsule) put on them: a sinking slab goes
// down while stood on and back up once left, a crumbling one gives way after its delay and
// returns, a sliding mover eases to and fro along its travel.
#include "world/course_movers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/ui_types.h"
#include "tests/physics/physics_fixture.h"
#include "world/world_types.h"

namespace pk {
namespace {

using testing::PhysicsFixture;

void registerAll(Registry& r) {
  registerGraphicsTypes(r);
  registerUiTypes(r);
  registerWorldTypes(r);
}

// A 2 x 0.5 x 2 deck with its top at y 1, a crack drawn on it and a sensor over it carrying
// `sensor`; the runner stands far off until a test puts it on the deck.
std::string deckWith(const std::string& sensor, bool kinematic) {
  return R"([{"name": "Deck", "position": [0, 0.75, 0], "scale": [2, 0.5, 2], "components": [
      {"type": "MeshRenderer"}, {"type": "Collider", "kinematic": )" +
         std::string(kinematic ? "true" : "false") + R"(}],
     "children": [{"name": "Crack", "position": [0, 0.52, 0], "scale": [0.03, 0.04, 0.5],
                   "components": [{"type": "MeshRenderer"}]},
                  {"name": "Sensor", "position": [0, 1.2, 0], "components": [
       {"type": "Collider", "isTrigger": true}, )" +
         sensor + R"(]}]},
    {"name": "Runner", "tag": "Player", "position": [20, 0, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "kinematic": true}]}])";
}

TEST(CourseMovers, ASinkingSlabGoesDownWhileStoodOnToItsDepthAndRisesOnceLeft) {
  Log::setEcho(false);
  PhysicsFixture w(deckWith(R"({"type": "SinkingPlatform", "depth": 0.5, "sinkSpeed": 0.25,
                                "riseSpeed": 0.5})",
                            true),
                   registerAll);
  auto* slab = w.find("Sensor").getComponent<SinkingPlatform>();
  w.find("Runner").setPosition({0, 1, 0});
  w.frames(50);  // 1 s at 0.25 m/s
  EXPECT_TRUE(slab->stoodOn);
  EXPECT_NEAR(w.find("Deck").position().y, 0.75f - 0.25f, 0.02f);
  w.frames(100);
  EXPECT_NEAR(w.find("Deck").position().y, 0.75f - 0.5f, 1e-4f) << "no deeper than its depth";
  w.find("Runner").setPosition({20, 0, 0});
  w.frames(5);
  EXPECT_FALSE(slab->stoodOn);
  w.frames(60);
  EXPECT_NEAR(w.find("Deck").position().y, 0.75f, 1e-4f) << "back where it was";
  Log::setEcho(true);
}

TEST(CourseMovers, ACrumblingSlabGivesWayAfterItsDelayAndComesBack) {
  Log::setEcho(false);
  PhysicsFixture w(
      deckWith(R"({"type": "CrumblingPlatform", "delay": 0.6, "returnAfter": 2})", false),
      registerAll);
  auto* slab = w.find("Sensor").getComponent<CrumblingPlatform>();
  Collider* solid = w.find("Deck").getComponent<Collider>();
  MeshRenderer* mesh = w.find("Deck").getComponent<MeshRenderer>();
  MeshRenderer* crack = w.find("Crack").getComponent<MeshRenderer>();
  w.find("Runner").setPosition({0, 1, 0});
  w.frames(2);
  EXPECT_TRUE(slab->shaking);
  // Stepping off at once does not stop it: the crack has started.
  w.find("Runner").setPosition({20, 0, 0});
  w.frames(20);  // 0.44 s in
  EXPECT_TRUE(solid->isActiveAndEnabled()) << "still there before its delay";
  w.frames(10);
  EXPECT_TRUE(slab->crumbled);
  EXPECT_FALSE(solid->isActiveAndEnabled());
  EXPECT_FALSE(mesh->isActiveAndEnabled());
  EXPECT_FALSE(crack->isActiveAndEnabled()) << "its cracks go with it, not left in the air";
  EXPECT_NEAR(w.find("Deck").position().x, 0.0f, 1e-5f) << "it stopped trembling where it was";
  w.frames(105);  // 2.1 s later
  EXPECT_FALSE(slab->crumbled);
  EXPECT_TRUE(solid->isActiveAndEnabled());
  EXPECT_TRUE(mesh->isActiveAndEnabled());
  EXPECT_TRUE(crack->isActiveAndEnabled());
  Log::setEcho(true);
}

TEST(CourseMovers, ASlidingMoverEasesToItsTravelAndBackEachPeriod) {
  SlidingMover m;
  m.travel = {1.2f, 0.0f, 0.0f};
  m.period = 3.0f;
  struct Case {
    float seconds, x;
  };
  const Case cases[] = {{0.0f, 0.0f},  {0.75f, 0.6f}, {1.5f, 1.2f},
                        {2.25f, 0.6f}, {3.0f, 0.0f},  {4.5f, 1.2f}};
  for (const Case& c : cases) EXPECT_NEAR(m.OffsetAt(c.seconds).x, c.x, 1e-4f) << c.seconds;
  m.phase = 0.5f;  // starts at the far end
  EXPECT_NEAR(m.OffsetAt(0.0f).x, 1.2f, 1e-4f);
  m.period = 0.0f;  // no period: stands still
  EXPECT_EQ(m.OffsetAt(1.0f), glm::vec3(0.0f));
}

}  // namespace
}  // namespace pk
