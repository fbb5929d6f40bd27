// Every shape takes the sun's shadow, whichever way the renderer looks it up: balls per vertex,
// everything else per pixel.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"

namespace pk {
namespace {

class SunShadowTest : public GlTest {
 protected:
  // Two shapes of `kind` side by side against the sky, the sun high; with `roof`, a wide
  // slab above the left one (out of the camera's view) shades it.
  static SceneDrawList underRoof(Primitive kind, bool roof) {
    SceneDrawList s;
    s.camera.position = {0, 4, 6};
    s.camera.rotation = glm::quatLookAt(glm::normalize(glm::vec3(0, -3, -6)), {0, 1, 0});
    s.light.direction = {0.0f, -1.0f, -0.3f};
    for (float x : {-1.6f, 1.6f})
      s.add(kind, glm::scale(glm::translate(glm::mat4(1.0f), {x, 1, 0}), glm::vec3(1.6f)),
            {{0.9f, 0.9f, 0.9f, 1}, 0});
    if (roof)
      s.add(Primitive::Box,
            glm::scale(glm::translate(glm::mat4(1.0f), {-1.6f, 8, 2.1f}), {4, 0.2f, 4}),
            {{0.5f, 0.5f, 0.5f, 1}, 0});
    return s;
  }
  // Pixels in columns [x0, x1) of `a` at least `by` darker (summed over RGB) than in `b`.
  int darker(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x0, int x1,
             int by) const {
    int n = 0;
    for (int y = 0; y < readSize_.y; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * readSize_.x + x) * 4;
        n += a[i] + a[i + 1] + a[i + 2] + by <= b[i] + b[i + 1] + b[i + 2];
      }
    return n;
  }
};

TEST_F(SunShadowTest, ARoofShadesTheShapeUnderItAndNotItsNeighbour) {
  for (Primitive kind : {Primitive::Sphere, Primitive::Box, Primitive::Capsule}) {
    const SceneDrawList open = underRoof(kind, false), roofed = underRoof(kind, true);
    render({}, &open);
    const std::vector<std::uint8_t> lit = pixels_;
    render({}, &roofed);
    const int half = readSize_.x / 2;
    EXPECT_GT(darker(pixels_, lit, 0, half, 90), 1500)
        << "kind " << static_cast<int>(kind) << ": the sunlit top in the roof's shadow";
    EXPECT_EQ(darker(pixels_, lit, half, readSize_.x, 30), 0)
        << "kind " << static_cast<int>(kind) << ": the neighbour in the open stays lit";
  }
}

}  // namespace
}  // namespace pk
