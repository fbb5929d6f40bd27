#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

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

}  // namespace
}  // namespace pk
