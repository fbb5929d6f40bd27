#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace pk {
namespace {

TEST(MeshData, PrimitivesHaveTheirDocumentedSizeAndFaceOutwards) {
  struct Case {
    Primitive kind;
    const char* name;
    glm::vec3 min, max;
  } cases[] = {
      {Primitive::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitive::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitive::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {Primitive::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {Primitive::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    const MeshData m = buildPrimitive(c.kind);
    ASSERT_FALSE(m.indices.empty()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << c.name << " axis " << a;
      EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << c.name << " axis " << a;
    }
    // Counter-clockwise from outside: each triangle's winding normal agrees with its vertex normals
    // (back-face culling would otherwise hide the shape).
    int wrong = 0, degenerate = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const MeshVertex &p = m.vertices[m.indices[i]], &q = m.vertices[m.indices[i + 1]],
                       &r = m.vertices[m.indices[i + 2]];
      const glm::vec3 n = glm::cross(q.position - p.position, r.position - p.position);
      if (glm::length(n) < 1e-9f) {
        ++degenerate;
        continue;
      }
      if (glm::dot(n, p.normal + q.normal + r.normal) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_LE(degenerate, static_cast<int>(m.indices.size() / 3) / 4) << c.name;
  }
}

// Every grid of a plane covers the same square, facing up, with the texture once across it and
// the same light at its corners; coarser grids only leave out the vertices between.
TEST(MeshData, PlaneGridsCoverTheSameSquare) {
  struct Case {
    MeshDetail detail;
    std::size_t cells;
  } cases[] = {{MeshDetail::High, 16},
               {MeshDetail::Medium, 4},
               {MeshDetail::Low, 1},
               {MeshDetail::Far, 1},
               {MeshDetail::Tiny, 1}};
  for (const Case& c : cases) {
    const MeshData m = buildPrimitive(Primitive::Plane, c.detail);
    ASSERT_EQ(m.indices.size(), c.cells * c.cells * 6) << static_cast<int>(c.detail);
    ASSERT_EQ(m.vertices.size(), (c.cells + 1) * (c.cells + 1));
    for (const MeshVertex& v : m.vertices) {
      EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
      EXPECT_EQ(v.position.y, 0.0f);
      // The texture runs from u = 0 at x = -5 to 1 at x = 5, and from v = 0 at z = 5 to 1 at -5.
      EXPECT_NEAR(v.uv.x, (v.position.x + 5.0f) / 10.0f, 1e-6f);
      EXPECT_NEAR(v.uv.y, (5.0f - v.position.z) / 10.0f, 1e-6f);
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const glm::vec3 p = m.vertices[m.indices[i]].position,
                      q = m.vertices[m.indices[i + 1]].position,
                      r = m.vertices[m.indices[i + 2]].position;
      const glm::vec3 n = glm::cross(q - p, r - p);
      EXPECT_GT(n.y, 0.0f) << "counter-clockwise seen from above";
      area += 0.5f * glm::length(n);
    }
    EXPECT_NEAR(area, 100.0f, 1e-3f) << "the whole square, once";
  }
}

// The renderer picks box faces by their place: +Z, -Z, +X, -X, +Y, -Y, two triangles each.
TEST(MeshData, BoxFacesComeInTheOrderTheBatcherNamesThem) {
  const MeshData box = buildPrimitive(Primitive::Box);
  const glm::vec3 normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  ASSERT_EQ(box.indices.size(), 36u);
  for (std::size_t i = 0; i < box.indices.size(); ++i)
    EXPECT_EQ(box.vertices[box.indices[i]].normal, normals[i / 6]) << "index " << i;
}

// A ball's outline stays as close to the true curve as a ball of rings and slices at the same
// detail (no edge longer than the diagonals of its quads at the equator), with no more triangles
// than a capsule, which is built that way.
TEST(MeshData, BallsAreAsRoundAsRingsAndSlicesForNoMoreTriangles) {
  struct Case {
    MeshDetail detail;
    float slices, rings;
  } cases[] = {{MeshDetail::High, 40, 24},
               {MeshDetail::Medium, 24, 16},
               {MeshDetail::Low, 12, 8},
               {MeshDetail::Far, 8, 6},
               {MeshDetail::Tiny, 6, 4}};
  for (const Case& c : cases) {
    const MeshData ball = buildPrimitive(Primitive::Sphere, c.detail);
    const MeshData capsule = buildPrimitive(Primitive::Capsule, c.detail);
    float longest = 0.0f;
    for (std::size_t i = 0; i < ball.indices.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        const glm::vec3 a = ball.vertices[ball.indices[i + e]].normal,
                        b = ball.vertices[ball.indices[i + (e + 1) % 3]].normal;
        longest = std::max(longest, std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
      }
    const int detail = static_cast<int>(c.detail);
    const float diagonal = std::hypot(360.0f / c.slices, 180.0f / c.rings);
    EXPECT_LE(glm::degrees(longest), diagonal) << "detail " << detail;
    EXPECT_LE(ball.indices.size(), capsule.indices.size()) << "detail " << detail;
  }
}

}  // namespace
}  // namespace pk
