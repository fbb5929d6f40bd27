// The 3D draw list takes the sky, the haze and the sun from the live camera and light, so a
// level's look (set on them at run time) is what the renderer draws.
#include "platform/view/scene_view.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_types.h"
#include "tests/fixtures/fixture_components.h"

namespace pk {
namespace {

class SceneViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    registerGraphicsTypes(registry);
    Log::setEcho(false);
    engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    ASSERT_TRUE(engine->scenes().loadNow("SkyAndHaze"));
  }
  void TearDown() override {
    engine.reset();
    Log::setEcho(true);
  }
  Registry registry;
  std::unique_ptr<Engine> engine;
  SceneView view;
  SceneDrawList list;
};

TEST_F(SceneViewTest, SkyHazeAndSunComeFromTheLiveCameraAndLight) {
  ASSERT_TRUE(view.build(list));
  EXPECT_NEAR(list.skyColor.r, 0x1d / 255.0f, 1e-4f);
  EXPECT_NEAR(list.horizonColor.g, 0x4a / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(list.fogDistance, 95.0f);
  EXPECT_NEAR(list.light.color.r, 0.5f, 1e-4f);  // colour times intensity
  EXPECT_NEAR(list.light.color.b, 0.0f, 1e-4f);
  EXPECT_NEAR(list.light.direction.y, -1.0f, 1e-4f);  // pitched straight down
  ASSERT_EQ(list.draws.size(), 1u);
}

TEST_F(SceneViewTest, AChangedHazeIsDrawnOnTheNextFrame) {
  auto* camera = engine->scenes().findFirst<SceneCamera>();
  ASSERT_NE(camera, nullptr);
  for (float fog : {130.0f, 0.0f}) {  // a closer haze, then none
    camera->fogDistance = fog;
    ASSERT_TRUE(view.build(list));
    EXPECT_FLOAT_EQ(list.fogDistance, fog);
  }
}

}  // namespace
}  // namespace pk
