// The UI model's named looks reach the draw list as they read: text alignment, button faces by
// style (none for a link or a faceless tap area), a vertical fill, a pill's round ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/ui_style.h"
#include "platform/view/ui_view.h"
#include "tests/fixtures/fixture_components.h"

namespace pk {
namespace {

class UiViewLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
    Time::reset();
    engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    ASSERT_TRUE(engine->scenes().loadNow("UiLooks"));
    view.build({1280.0f, 720.0f}, 0.0f, list);  // the reference size: rects as authored
  }
  void TearDown() override {
    engine.reset();
    Log::setEcho(true);
  }
  // The commands drawn inside the element whose rect starts at (x, y).
  std::vector<const UiCommand*> at(float x, float y) const {
    std::vector<const UiCommand*> found;
    for (const UiCommand& c : list.commands())
      if (c.rect.x >= x && c.rect.x < x + 100 && c.rect.y >= y && c.rect.y < y + 100)
        found.push_back(&c);
    return found;
  }

  Registry registry;
  std::unique_ptr<Engine> engine;
  UiView view;
  UiDrawList list;
};

TEST_F(UiViewLooksTest, TextAlignmentReachesTheDrawList) {
  ASSERT_EQ(at(0, 0).size(), 1u);
  EXPECT_EQ(at(0, 0)[0]->textStyle.align, TextAlign::Left);
  ASSERT_EQ(at(0, 100).size(), 1u);
  EXPECT_EQ(at(0, 100)[0]->textStyle.align, TextAlign::Right);
}

TEST_F(UiViewLooksTest, ButtonStylesChooseTheFace) {
  EXPECT_TRUE(at(300, 0).empty()) << "a link has no face";
  EXPECT_TRUE(at(300, 100).empty()) << "style none has no face";
  const auto danger = at(300, 200);
  ASSERT_EQ(danger.size(), 2u) << "lip and face";
  EXPECT_EQ(danger[0]->rectStyle.color, style::kDangerDark);
}

TEST_F(UiViewLooksTest, FillMethodAndImageLookShapeTheRect) {
  const auto bar = at(500, 0);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_FLOAT_EQ(bar[0]->rect.h, 50.0f) << "half filled";
  EXPECT_FLOAT_EQ(bar[0]->rect.y, 50.0f) << "from the bottom up";
  EXPECT_FLOAT_EQ(bar[0]->rect.w, 100.0f);
  const auto pill = at(500, 200);
  ASSERT_EQ(pill.size(), 1u);
  EXPECT_FLOAT_EQ(pill[0]->rectStyle.radius, 20.0f) << "round ends";
}

}  // namespace
}  // namespace pk
