// The graphics quality levels change the picture: Low draws no sun shadows and coarse round
// shapes, Medium draws shadows from a smaller map, High is the full picture a renderer starts
// with. The frame presenter follows the engine's quality level.
#include "platform/render/graphics_quality.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/app/application.h"
#include "platform/view/frame_presenter.h"

namespace pk {
namespace {

TEST(GraphicsQuality, EngineLevelsFallInThreeSteps) {
  struct Case {
    int level;
    GraphicsQuality quality;
  };
  const Case cases[] = {
      {-3, GraphicsQuality::Low},   {0, GraphicsQuality::Low},    {1, GraphicsQuality::Low},
      {2, GraphicsQuality::Medium}, {3, GraphicsQuality::Medium}, {4, GraphicsQuality::High},
      {5, GraphicsQuality::High},   {99, GraphicsQuality::High},
  };
  for (const Case& c : cases)
    EXPECT_EQ(graphicsQualityForLevel(c.level), c.quality) << "level " << c.level;
}

class QualityTest : public GlTest {
 protected:
  // A ball over the ground with the sun to one side: the ball's shadow falls on the ground.
  static SceneDrawList ballOnGround() {
    SceneDrawList s;
    s.camera.position = {0, 3, 6};
    s.camera.rotation = glm::quatLookAt(glm::normalize(glm::vec3(0, -3, -6)), glm::vec3(0, 1, 0));
    s.light.direction = {1, -1.2f, -0.3f};
    s.add(Primitive::Plane, glm::mat4(1.0f), {{0.8f, 0.8f, 0.8f, 1}, 0});
    s.add(Primitive::Sphere,
          glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.2f, 0}), glm::vec3(1.6f)),
          {{0.9f, 0.3f, 0.2f, 1}, 0});
    return s;
  }
  std::vector<std::uint8_t> frameAt(GraphicsQuality q, const SceneDrawList& s) {
    renderer_->setQuality(q);
    render({}, &s);
    shadowDraws_ = renderer_->stats().shadowDraws;
    return pixels_;
  }
  // Pixels of `a` at least `by` darker (summed over RGB) than the same pixels of `b`; with
  // `groundOnly`, only where neither shows the red ball (its outline and highlight follow its
  // tessellation).
  static int darkerPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          int by, bool groundOnly = false) {
    auto ball = [](const std::uint8_t* p) { return p[0] > p[1] + 30; };
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
      if (groundOnly && (ball(&a[i]) || ball(&b[i]))) continue;
      const int sa = a[i] + a[i + 1] + a[i + 2], sb = b[i] + b[i + 1] + b[i + 2];
      n += sa + by <= sb;
    }
    return n;
  }
  static int differingPixels(const std::vector<std::uint8_t>& a,
                             const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
  }
  int shadowDraws_ = 0;
};

TEST_F(QualityTest, HighIsTheFullPictureARendererStartsWith) {
  EXPECT_EQ(renderer_->quality(), GraphicsQuality::High);
  const SceneDrawList s = ballOnGround();
  render({}, &s);
  const std::vector<std::uint8_t> untouched = pixels_;
  // Round trip through the other levels and back: the same pixels as before any change.
  frameAt(GraphicsQuality::Low, s);
  frameAt(GraphicsQuality::Medium, s);
  EXPECT_EQ(frameAt(GraphicsQuality::High, s), untouched);
  EXPECT_GT(shadowDraws_, 0) << "the map is drawn again at its full size";
}

TEST_F(QualityTest, LowDrawsNoShadowAndCoarseRoundShapes) {
  const SceneDrawList s = ballOnGround();
  const auto high = frameAt(GraphicsQuality::High, s);
  const auto low = frameAt(GraphicsQuality::Low, s);
  EXPECT_EQ(shadowDraws_, 0);
  // The ball's shadow: ground clearly darker at High than at Low, over a patch of pixels.
  EXPECT_GT(darkerPixels(high, low, 60), 400) << "High shows the shadow that Low lacks";
  EXPECT_EQ(darkerPixels(low, high, 60, true), 0) << "Low darkens nothing on the ground";

  // Without the ground (no shadow to see), the ball alone still differs: its outline and shading
  // follow a coarser tessellation.
  SceneDrawList ball = s;
  ball.draws.erase(ball.draws.begin());
  EXPECT_GT(
      differingPixels(frameAt(GraphicsQuality::High, ball), frameAt(GraphicsQuality::Low, ball)),
      50);
}

TEST_F(QualityTest, MediumKeepsTheShadowFromASmallerMap) {
  const SceneDrawList s = ballOnGround();
  const auto high = frameAt(GraphicsQuality::High, s);
  const auto low = frameAt(GraphicsQuality::Low, s);
  const auto medium = frameAt(GraphicsQuality::Medium, s);
  EXPECT_GT(shadowDraws_, 0) << "the map is drawn again at its new size";
  EXPECT_GT(darkerPixels(medium, low, 60), 400) << "Medium shows the shadow";
  EXPECT_GT(differingPixels(medium, high), 50) << "a coarser shadow edge than High's";
}

TEST_F(QualityTest, TheFramePresenterFollowsTheEngineLevel) {
  FramePresenter presenter;
  struct Case {
    int level;
    GraphicsQuality quality;
  };
  for (const Case& c : {Case{0, GraphicsQuality::Low}, Case{2, GraphicsQuality::Medium},
                        Case{4, GraphicsQuality::High}}) {
    Application::setQualityLevel(c.level);
    presenter.present(*renderer_, size(), 0.0f);
    EXPECT_EQ(renderer_->quality(), c.quality) << "level " << c.level;
  }
  Application::resetForRelaunch();
}

}  // namespace
}  // namespace pk
