/*
 * Draws small UI lists and one 3D scene through the renderer in an OpenGL fixture, then checks the
 * picture pixel by pixel. A test fills a draw list, hands it to the fixture's render() and reads
 * colours back with pixel(x, y), where y counts down from the top. The expected points follow by
 * arithmetic from the rectangles drawn. Failure paths are checked through the log: a cursor is
 * taken first, and only the lines written after it are counted.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/render/sprite_catalog.h"

namespace pk {
namespace {

::testing::AssertionResult nearColor(glm::ivec4 got, glm::ivec3 want, int tolerance) {
  // The tolerance is inclusive and applies to each channel on its own, and alpha is ignored. With
  // tolerance 2, a red of 253 passes for 255 and 252 does not.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel is (" << got.r << "," << got.g << "," << got.b << "), wanted (" << want.r << ","
         << want.g << "," << want.b << ") +-" << tolerance;
}

// Fields other than colour and radius keep RectStyle's defaults, so tests add a gradient or border
// to the returned copy.
RectStyle solid(glm::vec4 c, float radius = 0.0f) {
  RectStyle s;
  s.color = c;
  s.radius = radius;
  return s;
}

const glm::ivec3 kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255};

TEST_F(GlTest, RectsHaveTheirColourCornersAndGradient) {
  UiDrawList ui;
  ui.rect({20, 20, 100, 60}, solid({1, 0, 0, 1}));
  ui.rect({200, 20, 100, 60}, solid({0, 1, 0, 1}, 30));
  RectStyle grad = solid({1, 0, 0, 1});
  grad.bottomColor = {0, 0, 1, 1};
  ui.rect({400, 20, 100, 100}, grad);
  RectStyle bordered = solid({1, 0, 0, 1}, 4);
  bordered.borderWidth = 6;
  bordered.borderColor = {1, 1, 1, 1};
  ui.rect({20, 200, 100, 100}, bordered);
  render(ui);
  // Pixel coordinates below only mean something if the frame read back has the expected size, so a
  // mismatch ends the test here.
  ASSERT_EQ(readSize_, glm::ivec2(kWidth, kHeight));

  EXPECT_TRUE(nearColor(pixel(70, 50), kRed, 2));
  EXPECT_TRUE(nearColor(pixel(21, 21), kRed, 2)) << "square corners reach the corner";
  EXPECT_TRUE(nearColor(pixel(19, 50), kBlack, 2)) << "nothing drawn outside";
  EXPECT_TRUE(nearColor(pixel(250, 50), kGreen, 2));
  // The corner's circle has its centre at (230, 50) and radius 30. This pixel is about 39 px from
  // that centre, so it lies outside the shape although it is inside the rectangle.
  EXPECT_TRUE(nearColor(pixel(202, 22), kBlack, 8)) << "rounded corner is cut away";
  // Both rows lie about 2 px inside the ends of a 100 px gradient, so roughly 2% of the other
  // colour is mixed in, about 6 of 255. The limits of 230 and 25 leave room for that.
  const glm::ivec4 top = pixel(450, 22), bottom = pixel(450, 118);
  EXPECT_GT(top.r, 230);
  EXPECT_LT(top.b, 25);
  EXPECT_GT(bottom.b, 230);
  EXPECT_LT(bottom.r, 25);
  // The 6 px border lies inside the rectangle, covering rows 200 to 206 at the top, so row 203 is
  // in its middle.
  EXPECT_TRUE(nearColor(pixel(70, 203), kWhite, 4)) << "border";
  EXPECT_TRUE(nearColor(pixel(70, 250), kRed, 2)) << "fill inside the border";
}

TEST_F(GlTest, TextDrawsInItsColourAndIsClippedToItsRect) {
  UiDrawList ui;
  TextStyle st;
  st.size = 48;
  st.color = {1, 1, 1, 1};
  st.align = TextAlign::Left;
  const Rect box{40, 60, 200, 60};
  ui.text(box, "WWWWWWWWWWWWWWWWWWWW", st);  // far wider than its rect
  render(ui);
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Only nearly white pixels count, so faint glyph edges are left out. The box test uses pixel
      // centres: column 239 (239.5) is inside a box that ends at 240, and column 240 is not.
      const bool white = pixel(x, y).r > 200 && pixel(x, y).g > 200 && pixel(x, y).b > 200;
      (box.contains({x + 0.5f, y + 0.5f}) ? inside : outside) += white;
    }
  EXPECT_GT(inside, 800) << "text is visible";
  EXPECT_EQ(outside, 0) << "clipped to its rect";
}

TEST_F(GlTest, TextRespectsAlignment) {
  for (TextAlign align : {TextAlign::Left, TextAlign::Right}) {
    UiDrawList ui;
    TextStyle st;
    st.size = 40;
    st.color = {1, 1, 1, 1};
    st.align = align;
    ui.text({0, 0, kWidth, 100}, "Go", st);
    render(ui);
    // Ink is counted separately for the two halves of the window. The text is short, so the half
    // it is not aligned to must stay wholly dark.
    int left = 0, right = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < kWidth; ++x) (x < kWidth / 2 ? left : right) += pixel(x, y).r > 128;
    if (align == TextAlign::Left) {
      EXPECT_GT(left, 100);
      EXPECT_EQ(right, 0);
    } else {
      EXPECT_EQ(left, 0);
      EXPECT_GT(right, 100);
    }
  }
}

TEST_F(GlTest, SpritesTintAndFill) {
  const SpriteId square = spriteByName("rounded_square");
  UiDrawList ui;
  // Texture id 0 means the picture comes from the sprite sheet, and the second value selects the
  // sprite. The white sprite takes on the tint colour.
  ui.image({20, 20, 100, 100}, {0, square, {0, 0, 1, 1}});
  ui.image({200, 20, 100, 100}, {0, square, {1, 1, 1, 1}, FillMethod::Radial, 0.25f});
  ui.image({400, 20, 100, 100}, {0, square, {1, 1, 1, 1}, FillMethod::Horizontal, 0.5f});
  render(ui);
  EXPECT_TRUE(nearColor(pixel(70, 70), kBlue, 3)) << "tinted";
  // The radial image is centred on (250, 70), so the three samples fall in its top right, bottom
  // left and bottom right quarters. The horizontal one is filled from x 400 to 450, which puts 425
  // inside and 475 outside.
  EXPECT_TRUE(nearColor(pixel(275, 45), kWhite, 3)) << "first quarter (top right) filled";
  EXPECT_TRUE(nearColor(pixel(225, 95), kBlack, 3)) << "rest of the turn empty";
  EXPECT_TRUE(nearColor(pixel(275, 95), kBlack, 3));
  EXPECT_TRUE(nearColor(pixel(425, 70), kWhite, 3));
  EXPECT_TRUE(nearColor(pixel(475, 70), kBlack, 3));
}

TEST_F(GlTest, CreatedTexturesDrawAndDestroyedOnesDoNot) {
  // Four RGBA texels, row by row from the top: red and green, then blue and white. Stretched to
  // 200x200, each covers 100x100 px, and the samples below sit at texel centres, where linear
  // filtering hardly mixes in a neighbour.
  const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const TextureId id = renderer_->createTexture(2, 2, rgba);
  ASSERT_NE(id, 0u);
  UiDrawList ui;
  ui.image({0, 0, 200, 200}, {id, 0, glm::vec4(1)});
  render(ui);
  EXPECT_TRUE(nearColor(pixel(50, 50), kRed, 3)) << "first row is the top";
  EXPECT_TRUE(nearColor(pixel(150, 50), kGreen, 3));
  EXPECT_TRUE(nearColor(pixel(50, 150), kBlue, 3));
  EXPECT_TRUE(nearColor(pixel(150, 150), kWhite, 3));

  renderer_->destroyTexture(id);
  // The list still names the destroyed texture. Its image has to be skipped, leaving the
  // background exactly black, hence the tolerance of 0.
  render(ui);
  EXPECT_TRUE(nearColor(pixel(50, 50), kBlack, 0));

  // Each of the three calls below must log exactly one line, in call order: zero width, null
  // pixels, then the second destroy. Failed creation returns 0, the id that stands for no texture.
  const auto cursor = Log::cursor();
  EXPECT_EQ(renderer_->createTexture(0, 4, rgba), 0u);
  EXPECT_EQ(renderer_->createTexture(4, 4, nullptr), 0u);
  renderer_->destroyTexture(id);  // twice
  const auto lines = Log::since(cursor);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[2].level, LogLevel::Warning);
}

TEST_F(GlTest, SceneDrawsLitMeshesOverTheSky) {
  SceneDrawList scene;
  scene.camera.position = {0, 0, 6};
  scene.light.direction = {0, 0, -1};  // straight from the camera: the front face is fully lit
  scene.add(Primitive::Box, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)), {{1, 0, 0, 1}, 0});
  scene.add(Primitive::Sphere, glm::translate(glm::mat4(1.0f), {4, 0, 0}), {{0, 1, 0, 1}, 0});
  render({}, &scene);
  const glm::ivec4 centre = pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 60);
  EXPECT_LT(centre.b, 60);
  const glm::ivec4 corner = pixel(2, 2);
  EXPECT_GT(corner.b, corner.r) << "sky behind";
  // The sphere is to the right of the box: some green pixels there, none on the left.
  int greenRight = 0, greenLeft = 0;
  for (int x = 0; x < kWidth; ++x) {
    const glm::ivec4 p = pixel(x, kHeight / 2);
    // Demanding low red as well as high green keeps the red box and any pale sky from being
    // counted as the sphere.
    const bool green = p.g > 150 && p.r < 100;
    (x > kWidth / 2 ? greenRight : greenLeft) += green;
  }
  EXPECT_GT(greenRight, 10);
  EXPECT_EQ(greenLeft, 0);
  EXPECT_GE(renderer_->stats().meshDraws, 2);
}

TEST_F(GlTest, ScreenshotIsAnUprightPng) {
  UiDrawList ui;
  ui.rect({0, 0, 50, 40}, solid({1, 0, 0, 1}));
  // The frame is drawn step by step here so that the screenshot is taken straight after drawUi.
  renderer_->beginFrame(size());
  renderer_->drawUi(ui);
  const std::string path =
      (std::filesystem::temp_directory_path() / "pk_render_test_shot.png").string();
  ASSERT_TRUE(renderer_->saveScreenshot(path));
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds, which is why at() steps by 4
  // and not by n.
  unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  auto at = [&](int x, int y) {
    return glm::ivec3(img[(y * w + x) * 4], img[(y * w + x) * 4 + 1], img[(y * w + x) * 4 + 2]);
  };
  // PNG is lossless, so colours are compared exactly. An upside-down file would swap these two
  // results, since the red rectangle touches only the top.
  EXPECT_EQ(at(10, 10), kRed) << "top-left stays top-left";
  EXPECT_EQ(at(10, h - 10), kBlack);
  stbi_image_free(img);
  std::filesystem::remove(path);

  const auto cursor = Log::cursor();
  EXPECT_FALSE(renderer_->saveScreenshot("/nonexistent-dir/shot.png"));
  const auto lines = Log::since(cursor);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST_F(GlTest, MeasureTextMatchesWhatIsDrawn) {
  const float width = renderer_->measureText("Parkour", 40, FontWeight::Bold).x;
  UiDrawList ui;
  TextStyle st;
  st.size = 40;
  st.weight = FontWeight::Bold;
  st.align = TextAlign::Left;
  ui.text({10, 0, 600, 100}, "Parkour", st);
  render(ui);
  // The limits start crossed over, so the first inked pixel sets both. If nothing is drawn, x1 -
  // x0 is negative and the check below fails.
  int x0 = kWidth, x1 = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (pixel(x, y).r > 60) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  // Measured width includes the blank space beside the outer letters, and the brightness threshold
  // drops faint edges, so ink and measure may differ by a few pixels.
  EXPECT_NEAR(x1 - x0, width, 6.0f);
}

}  // namespace
}  // namespace pk
