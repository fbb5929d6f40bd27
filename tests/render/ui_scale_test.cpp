/*
 * Checks how the 1280x720 reference layout is fitted into a window of another shape. uiFrame()
 * yields a scale and a centred letterbox, and map() and toReference() convert between layout and
 * window coordinates using them.
 */
#include "platform/render/ui_scale.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(UiScale, FitsTheReferenceLayoutAndLetterboxes) {
  struct Case {
    glm::vec2 window;
    float scale;
    Rect letterbox;
  } cases[] = {
      {{1280, 720}, 1.0f, {0, 0, 1280, 720}},
      {{2560, 1440}, 2.0f, {0, 0, 2560, 1440}},
      {{640, 360}, 0.5f, {0, 0, 640, 360}},
      {{1920, 720}, 1.0f, {320, 0, 1280, 720}},    // wide: bands left and right
      {{1280, 1024}, 1.0f, {0, 152, 1280, 720}},   // tall: bands above and below
      {{2400, 1080}, 1.5f, {240, 0, 1920, 1080}},  // a phone held sideways
  };
  // The scale is the smaller of width / 1280 and height / 720. For 2400x1080 that is min(1.875,
  // 1.5) = 1.5, so the layout is 1920 wide and (2400 - 1920) / 2 = 240 is left on each side.
  for (const Case& c : cases) {
    const UiFrame f = uiFrame(c.window);
    EXPECT_FLOAT_EQ(f.scale, c.scale) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(f.letterbox.x, c.letterbox.x);
    EXPECT_FLOAT_EQ(f.letterbox.y, c.letterbox.y);
    EXPECT_FLOAT_EQ(f.letterbox.w, c.letterbox.w);
    EXPECT_FLOAT_EQ(f.letterbox.h, c.letterbox.h);
    EXPECT_FLOAT_EQ(f.window.w, c.window.x);
  }
}

TEST(UiScale, MapsReferencePointsBothWays) {
  const UiFrame f = uiFrame({1920, 720});
  const Rect r = f.map(Rect{100, 50, 200, 80});
  // The scale is 1 here, so only the left band of 320 is added: 100 becomes 420.
  EXPECT_FLOAT_EQ(r.x, 420);
  EXPECT_FLOAT_EQ(r.y, 50);
  EXPECT_FLOAT_EQ(r.w, 200);
  const glm::vec2 back = f.toReference(f.map(glm::vec2(640, 360)));
  EXPECT_FLOAT_EQ(back.x, 640);
  EXPECT_FLOAT_EQ(back.y, 360);
  // The safe area sits inside the letterbox.
  EXPECT_GT(f.safeArea.x, f.letterbox.x);
  EXPECT_LT(f.safeArea.x + f.safeArea.w, f.letterbox.x + f.letterbox.w);
}

TEST(UiScale, DegenerateWindowDoesNotDivideByZero) {
  // A window with no usable size falls back to scale 1.
  const UiFrame f = uiFrame({0, 0});
  EXPECT_FLOAT_EQ(f.scale, 1.0f);
  EXPECT_FLOAT_EQ(uiScale({-5, 100}), 1.0f);
}

}  // namespace
}  // namespace pk
