#include "platform/render/mesh_data.h"

#include <cmath>

namespace pk {

namespace {
constexpr float kPi = 3.14159265358979f;
struct Tessellation {
  int slices, stacks;  // stacks even: a capsule splits at the equator
};

Tessellation tessellation(MeshDetail d) {
  switch (d) {
    case MeshDetail::High:
      return {40, 24};
    case MeshDetail::Medium:
      return {24, 16};
    case MeshDetail::Low:
      return {12, 8};
    case MeshDetail::Far:
      return {8, 6};
    case MeshDetail::Tiny:
      return {6, 4};
  }
  return {40, 24};
}

void quad(MeshData& m, glm::vec3 origin, glm::vec3 du, glm::vec3 dv, glm::vec3 n,
          glm::vec2 uvScale) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({origin, n, {0, 0}});
  m.vertices.push_back({origin + du, n, {uvScale.x, 0}});
  m.vertices.push_back({origin + du + dv, n, {uvScale.x, uvScale.y}});
  m.vertices.push_back({origin + dv, n, {0, uvScale.y}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  // Each face: origin corner, then two edges whose cross product points outwards.
  quad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1});    // +Z
  quad(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 1});  // -Z
  quad(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {1, 1});    // +X
  quad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {1, 1});  // -X
  quad(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1});    // +Y
  quad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {1, 1});  // -Y
  return m;
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it
// (0 gives a sphere, 0.5 a capsule of height 2).
MeshData roundedBody(float stretch, Tessellation t) {
  const int kSlices = t.slices, kStacks = t.stacks;
  MeshData m;
  const int rings = kStacks + (stretch > 0.0f ? 1 : 0);
  for (int r = 0; r <= rings; ++r) {
    // With a stretch the equator ring is emitted twice, once per half.
    int s = r;
    float offset = 0.0f;
    if (stretch > 0.0f) {
      const bool upper = r <= kStacks / 2;
      s = upper ? r : r - 1;
      offset = upper ? stretch : -stretch;
    }
    const float phi = kPi * static_cast<float>(s) / kStacks;  // 0 at the top
    const float y = std::cos(phi), ring = std::sin(phi);
    for (int k = 0; k <= kSlices; ++k) {
      const float theta = 2.0f * kPi * static_cast<float>(k) / kSlices;
      const glm::vec3 n{ring * std::sin(theta), y, ring * std::cos(theta)};
      m.vertices.push_back({n * 0.5f + glm::vec3(0, offset, 0),
                            n,
                            {static_cast<float>(k) / kSlices, static_cast<float>(r) / rings}});
    }
  }
  const std::uint32_t row = kSlices + 1;
  for (int r = 0; r < rings; ++r) {
    for (int k = 0; k < kSlices; ++k) {
      const std::uint32_t a = r * row + k, b = a + row;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return m;
}

MeshData cylinder(Tessellation t) {
  const int kSlices = t.slices;
  MeshData m;
  const std::uint32_t row = kSlices + 1;
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? 1.0f : -1.0f;
    for (int k = 0; k <= kSlices; ++k) {
      const float t = 2.0f * kPi * static_cast<float>(k) / kSlices;
      const glm::vec3 n{std::sin(t), 0.0f, std::cos(t)};
      m.vertices.push_back({n * 0.5f + glm::vec3(0, y, 0),
                            n,
                            {static_cast<float>(k) / kSlices, side == 0 ? 0.0f : 1.0f}});
    }
  }
  for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(kSlices); ++k) {
    const std::uint32_t a = k, b = k + row;
    m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? 1.0f : -1.0f;
    const glm::vec3 n{0, y, 0};
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int k = 0; k <= kSlices; ++k) {
      const float t = 2.0f * kPi * static_cast<float>(k) / kSlices;
      const glm::vec2 d{std::sin(t), std::cos(t)};
      m.vertices.push_back({{d.x * 0.5f, y, d.y * 0.5f}, n, d * 0.5f + glm::vec2(0.5f)});
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(kSlices); ++k) {
      const std::uint32_t a = center + 1 + k;
      if (cap == 0)
        m.indices.insert(m.indices.end(), {center, a, a + 1});
      else
        m.indices.insert(m.indices.end(), {center, a + 1, a});
    }
  }
  return m;
}

// A grid rather than one quad: what is lit per vertex (the fog above all) stays true across a
// ground plane stretched over a whole level.
MeshData plane() {
  constexpr int kCells = 16;
  constexpr float kSide = 10.0f, kCell = kSide / kCells;
  MeshData m;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
      m.vertices.push_back(
          {{-5.0f + static_cast<float>(x) * kCell, 0.0f, 5.0f - static_cast<float>(z) * kCell},
           {0, 1, 0},
           {u, v}});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const auto a = static_cast<std::uint32_t>(z * (kCells + 1) + x);
      const std::uint32_t b = a + 1, c = a + kCells + 2, d = a + kCells + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  return m;
}
}  // namespace

MeshData buildPrimitive(Primitive kind, MeshDetail detail) {
  const Tessellation t = tessellation(detail);
  switch (kind) {
    case Primitive::Box:
      return box();
    case Primitive::Sphere:
      return roundedBody(0.0f, t);
    case Primitive::Capsule:
      return roundedBody(0.5f, t);
    case Primitive::Cylinder:
      return cylinder(t);
    case Primitive::Plane:
      return plane();
  }
  return box();
}

}  // namespace pk
