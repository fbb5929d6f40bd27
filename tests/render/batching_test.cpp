// Batched, culled frames draw the picture of the plain renderer (one draw per mesh, nothing
// culled), and a mesh moved, recoloured, hidden or added since the last frame shows as it is now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"

namespace pk {
namespace {

glm::mat4 at(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f), float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

class BatchingTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!renderer_) return;
    const std::uint8_t checker[16] = {255, 255, 255, 255, 90,  90,  90,  255,
                                      90,  90,  90,  255, 255, 255, 255, 255};
    texture_ = renderer_->createTexture(2, 2, checker, {true, false});
  }

  // A stretch of course seen by a chase camera: ground, platforms, posts, balls, capsules, a
  // textured crate, two panes of glass, and as much again out of view behind and beside.
  SceneDrawList course() const {
    SceneDrawList s;
    s.camera.position = {0, 3, 8};
    s.camera.rotation = glm::quatLookAt(glm::normalize(glm::vec3(0, -2, -10)), glm::vec3(0, 1, 0));
    s.camera.fovYDegrees = 55;
    s.light.direction = {-0.4f, -1.0f, -0.3f};
    s.add(Primitive::Plane, at({0, 0, -20}, {8, 1, 8}), {{0.45f, 0.6f, 0.35f, 1}, 0});
    for (int i = 0; i < 14; ++i) {
      const float z = 4.0f - static_cast<float>(i) * 3.0f, x = (i % 3 - 1) * 2.5f;
      const float shade = 0.3f + 0.05f * static_cast<float>(i);
      s.add(Primitive::Box, at({x, 0.5f, z}, {1.8f, 1.0f, 1.8f}, 10.0f * static_cast<float>(i)),
            {{0.6f, shade, 0.25f, 1}, 0});
      s.add(Primitive::Cylinder, at({x + 1.3f, 1.0f, z}, {0.25f, 1.0f, 0.25f}),
            {{0.5f, 0.5f, shade, 1}, 0});
      s.add(Primitive::Sphere, at({x - 1.2f, 1.6f, z - 0.7f}, glm::vec3(0.7f)),
            {{shade, 0.2f, 0.6f, 1}, 0});
      // Out of view: behind the camera and far to the sides.
      s.add(Primitive::Box, at({x, 0.5f, 14.0f + static_cast<float>(i)}), {{1, 0, 0, 1}, 0});
      s.add(Primitive::Sphere, at({x - 60.0f, 1.0f, z}), {{1, 0, 0, 1}, 0});
      s.add(Primitive::Capsule, at({x + 60.0f, 1.0f, z}, {0.5f, 0.5f, 0.5f}), {{1, 0, 0, 1}, 0});
    }
    s.add(Primitive::Capsule, at({-3.5f, 1.0f, -3.0f}, {0.6f, 0.5f, 0.6f}),
          {{0.9f, 0.8f, 0.2f, 1}, 0});
    s.add(Primitive::Box, at({3.0f, 0.8f, -6.0f}, glm::vec3(1.6f)), {{1, 1, 1, 1}, texture_});
    s.add(Primitive::Box, at({-1.0f, 1.5f, -1.0f}, {3, 2, 0.1f}), {{0.6f, 0.8f, 1.0f, 0.4f}, 0});
    s.add(Primitive::Box, at({1.0f, 1.5f, -9.0f}, {3, 2, 0.1f}), {{1.0f, 0.7f, 0.6f, 0.5f}, 0});
    return s;
  }

  struct Frame {
    std::vector<std::uint8_t> pixels;
    RenderStats stats;
  };
  Frame draw(const SceneDrawList& s, bool batching) {
    renderer_->setBatching(batching);
    render({}, &s);
    return {pixels_, renderer_->stats()};
  }
  // Pixels where any channel differs by more than `by`.
  static int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                       int by = 3) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
      n += std::abs(a[i] - b[i]) > by || std::abs(a[i + 1] - b[i + 1]) > by ||
           std::abs(a[i + 2] - b[i + 2]) > by;
    return n;
  }

  TextureId texture_ = 0;
};

TEST_F(BatchingTest, BatchedAndCulledFrameMatchesThePlainOne) {
  const SceneDrawList s = course();
  const Frame plain = draw(s, false);
  const Frame batched = draw(s, true);
  EXPECT_EQ(differing(batched.pixels, plain.pixels), 0);
  // The same meshes drawn, the out-of-view ones left out, in far fewer draws.
  EXPECT_EQ(plain.stats.culledDraws, 0);
  EXPECT_EQ(batched.stats.culledDraws, 3 * 14);
  EXPECT_EQ(batched.stats.meshDraws + batched.stats.culledDraws, plain.stats.meshDraws);
  EXPECT_LT(batched.stats.drawCalls * 5, plain.stats.drawCalls);
  EXPECT_GT(batched.stats.shadowDraws, 0);
  EXPECT_LT(batched.stats.shadowDraws, plain.stats.shadowDraws)
      << "casters out of the map left out";
}

TEST_F(BatchingTest, ChangedMeshesShowAsTheyAreNow) {
  struct Case {
    const char* what;
    std::function<void(SceneDrawList&)> change;
  };
  const Case cases[] = {
      {"a platform moved aside",
       [](SceneDrawList& s) {
         s.draws[1 + 6 * 2].world = at({5, 0.5f, -2}, {1.8f, 1, 1.8f});
       }},
      {"a ball recoloured",
       [](SceneDrawList& s) {
         s.draws[1 + 6 * 1 + 2].material.color = {1, 1, 0, 1};
       }},
      {"a platform hidden", [](SceneDrawList& s) { s.draws.erase(s.draws.begin() + 1 + 6 * 1); }},
      {"a crate brought in",
       [](SceneDrawList& s) {
         s.add(Primitive::Box, at({0, 2.5f, -4}), {{0, 0, 1, 1}, 0});
       }},
      {"glass turned opaque",
       [](SceneDrawList& s) { s.draws[s.draws.size() - 2].material.color.a = 1.0f; }},
      {"the crate's texture dropped",
       [](SceneDrawList& s) { s.draws[s.draws.size() - 3].material.texture = 0; }},
  };
  for (const Case& c : cases) {
    SceneDrawList before = course();
    SceneDrawList after = before;
    c.change(after);
    const Frame was = draw(before, true);
    draw(before, true);  // the same again: the still picture is saved and shown
    const Frame now = draw(after, true);
    const Frame plain = draw(after, false);
    EXPECT_GT(differing(now.pixels, was.pixels), 100) << c.what << ": the change shows";
    EXPECT_EQ(differing(now.pixels, plain.pixels), 0) << c.what;
  }
}

TEST_F(BatchingTest, AMovingCameraSeesWhatThePlainRendererSees) {
  SceneDrawList s = course();
  for (int step = 0; step < 4; ++step) {
    // Turning and going along the course: the culled set changes from frame to frame.
    s.camera.position += glm::vec3(0.7f, 0.0f, -3.0f);
    s.camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) * s.camera.rotation;
    const Frame batched = draw(s, true);
    const Frame plain = draw(s, false);
    EXPECT_EQ(differing(batched.pixels, plain.pixels), 0) << "step " << step;
  }
}

TEST_F(BatchingTest, StillCastersKeepTheirShadowMapWhileOneRunsAcross) {
  SceneDrawList s = course();
  s.add(Primitive::Capsule, at({-2, 1, 0}, {0.5f, 0.5f, 0.5f}), {{0.2f, 0.3f, 0.9f, 1}, 0});
  for (int i = 0; i < 3; ++i) draw(s, true);  // everything still: one map of all casters
  const int allCasters = renderer_->stats().shadowDraws;
  // A runner crossing the course, the rest standing still.
  for (int step = 1; step <= 32; ++step) {
    s.draws.back().world = at({-4.0f + 0.25f * static_cast<float>(step), 1, 0}, {0.5f, 0.5f, 0.5f});
    const Frame batched = draw(s, true);
    if (step > 1) {
      EXPECT_EQ(batched.stats.shadowDraws, 1) << "step " << step << ": only the runner drawn";
    }
    if (step == 16) {
      EXPECT_EQ(differing(batched.pixels, draw(s, false).pixels), 0) << "step " << step;
    }
  }
  // Put back at the start in one frame: where its shadow was is lit again.
  s.draws.back().world = at({-4, 1, 0}, {0.5f, 0.5f, 0.5f});
  const Frame back = draw(s, true);
  EXPECT_EQ(differing(back.pixels, draw(s, false).pixels), 0) << "back at the start";
  // A platform starts moving too: the still casters are drawn again without it, once.
  s.draws[1].world = at({-2.5f, 0.8f, 4}, {1.8f, 1.0f, 1.8f});
  const Frame moved = draw(s, true);
  EXPECT_GT(moved.stats.shadowDraws, allCasters / 2);
  EXPECT_EQ(differing(moved.pixels, draw(s, false).pixels), 0);
  s.draws.back().world = at({3, 1, 0}, {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(draw(s, true).stats.shadowDraws, 2) << "the runner and the platform";
}

TEST_F(BatchingTest, AChaseCameraKeepsTheStillCastersMapBetweenSteps) {
  // The camera follows a runner along the course at running pace. The shadowed square moves in
  // steps of a couple of metres, so the still casters are drawn again only when it steps, not
  // every frame, whichever way the camera goes relative to the sun.
  SceneDrawList s = course();
  s.add(Primitive::Capsule, at({0, 1, 2}, {0.5f, 0.5f, 0.5f}), {{0.2f, 0.3f, 0.9f, 1}, 0});
  for (int i = 0; i < 3; ++i) draw(s, true);
  const glm::vec3 start = s.camera.position;
  int redrawn = 0;
  constexpr int kFrames = 40;
  for (int step = 1; step <= kFrames; ++step) {
    const glm::vec3 along(0.0f, 0.0f, -0.1f * static_cast<float>(step));
    s.camera.position = start + along;
    s.draws.back().world = at(glm::vec3(0, 1, 2) + along, {0.5f, 0.5f, 0.5f});
    const Frame batched = draw(s, true);
    if (batched.stats.shadowDraws > 1) ++redrawn;
    if (step == kFrames) {
      EXPECT_EQ(differing(batched.pixels, draw(s, false).pixels), 0) << "the last frame";
    }
  }
  // 4 m travelled: the square steps a few times at most.
  EXPECT_LE(redrawn, 4) << "the still casters were drawn again in " << redrawn << " of " << kFrames
                        << " frames";
}

}  // namespace
}  // namespace pk
