// The effect passes on screen: particles are one blended draw of squares hidden by what stands
// in front of them; a world text faces the camera from any side, at its place, and hides behind
// meshes in front of it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"

namespace pk {
namespace {

constexpr glm::vec4 kMagenta{1, 0, 1, 1}, kYellow{1, 1, 0, 1};

class EffectPassesTest : public GlTest {
 protected:
  static SceneDrawList sceneFrom(glm::vec3 eye, glm::vec3 target) {
    SceneDrawList s;
    s.camera.position = eye;
    s.camera.rotation = glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0));
    s.camera.fovYDegrees = 50;
    s.light.direction = {0, -1, -0.2f};
    return s;
  }
  struct Count {
    int n = 0;
    glm::vec2 centre{0.0f};
  };
  // Pixels near `colour` (the sky and the lit grey box are far from both test colours).
  Count count(glm::vec4 colour, int x0 = 0, int x1 = kWidth) const {
    Count c;
    for (int y = 0; y < readSize_.y; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::ivec4 p = pixel(x, y);
        const glm::ivec3 want(glm::vec3(colour) * 255.0f);
        if (std::abs(p.r - want.r) < 40 && std::abs(p.g - want.g) < 40 &&
            std::abs(p.b - want.b) < 40) {
          ++c.n;
          c.centre += glm::vec2(x, y);
        }
      }
    if (c.n) c.centre /= static_cast<float>(c.n);
    return c;
  }
};

TEST_F(EffectPassesTest, ParticlesAreOneDrawHiddenBehindMeshes) {
  // A grey wall on the left half of the view; bursts of particles behind it and in the open.
  SceneDrawList s = sceneFrom({0, 0, 10}, {0, 0, 0});
  s.add(Primitive::Box, glm::scale(glm::translate(glm::mat4(1.0f), {-3, 0, 2}), {6, 10, 0.2f}),
        {{0.5f, 0.5f, 0.5f, 1}, 0});
  SceneDrawList bare = s;
  for (int i = 0; i < 30; ++i) {
    const float y = static_cast<float>(i % 6) * 0.5f - 1.5f, dx = static_cast<float>(i / 6) * 0.3f;
    s.addParticle({-3.0f + dx, y, -1}, 0.25f, kMagenta);  // behind the wall
    s.addParticle({2.0f + dx, y, -1}, 0.25f, kMagenta);   // in the open
  }
  render({}, &s);
  render({}, &bare);  // the same frame without them (the shadow map is up to date in both)
  const int callsWithout = renderer_->stats().drawCalls;
  render({}, &s);
  EXPECT_EQ(renderer_->stats().drawCalls, callsWithout + 1);
  EXPECT_EQ(renderer_->stats().particles, 60);
  EXPECT_EQ(count(kMagenta, 0, kWidth / 2).n, 0) << "hidden behind the wall";
  EXPECT_GT(count(kMagenta, kWidth / 2, kWidth).n, 500) << "seen in the open";

  // Half faded: blended with what is behind, no longer the full colour.
  for (ParticleDraw& p : s.particles) p.color.a = 0.5f;
  render({}, &s);
  EXPECT_EQ(count(kMagenta, kWidth / 2, kWidth).n, 0);
}

TEST_F(EffectPassesTest, WorldTextFacesTheCameraFromAnySide) {
  const glm::vec3 place(0.5f, 1.0f, 0.0f);
  // The same distance from the front, from well to the side and from above: a text that did not
  // turn to the camera would shrink to a fraction seen edge-on.
  const glm::vec3 eyes[] = {{0.5f, 1, 8}, {8.2f, 1, 2.1f}, {0.5f, 7, 5.3f}};
  int front = 0;
  for (const glm::vec3& eye : eyes) {
    SceneDrawList s = sceneFrom(eye, place);
    s.addText(place, "888", 1.2f, kYellow, true);
    render({}, &s);
    EXPECT_EQ(renderer_->stats().worldTexts, 1);
    const Count c = count(kYellow);
    if (!front) front = c.n;
    EXPECT_GT(c.n, 400);
    EXPECT_NEAR(static_cast<float>(c.n) / static_cast<float>(front), 1.0f, 0.2f);
    // The line stands centred on its place, which the camera looks straight at.
    EXPECT_NEAR(c.centre.x, kWidth / 2.0f, 6.0f);
    EXPECT_NEAR(c.centre.y, kHeight / 2.0f, 6.0f);
  }
}

TEST_F(EffectPassesTest, WorldTextHidesBehindMeshesInFront) {
  SceneDrawList s = sceneFrom({0, 1, 8}, {0, 1, 0});
  s.addText({0, 1, 0}, "50", 1.0f, kYellow, true);
  render({}, &s);
  EXPECT_GT(count(kYellow).n, 200);
  s.add(Primitive::Box, glm::translate(glm::mat4(1.0f), {0, 1, 3}), {{0.5f, 0.5f, 0.5f, 1}, 0});
  render({}, &s);
  EXPECT_EQ(count(kYellow).n, 0);
  // A box behind the text leaves it in view.
  s.draws.back().world = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, -3}), glm::vec3(4));
  render({}, &s);
  EXPECT_GT(count(kYellow).n, 200);
}

}  // namespace
}  // namespace pk
