#include "platform/render/mesh_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace pk {

namespace {
constexpr float kPi = 3.14159265358979f;
struct Tessellation {
  int slices, stacks;  // stacks even: a capsule splits at the equator
  int ballSplits;      // a ball's icosahedron faces are cut into this many squared; 0: rings
};

Tessellation tessellation(MeshDetail d) {
  switch (d) {
    case MeshDetail::High:
      return {40, 24, 8};
    case MeshDetail::Medium:
      return {24, 16, 5};
    case MeshDetail::Low:
      return {12, 8, 3};
    case MeshDetail::Far:
      return {8, 6, 2};
    case MeshDetail::Tiny:
      return {6, 4, 0};  // an icosahedron's edges are longer than 6 slices', for more triangles
  }
  return {40, 24, 8};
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
  // Each face: origin corner, then two edges whose cross product points outwards. The batcher
  // names faces by this order (kBoxFaces).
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

// A ball of radius 0.5 from an icosahedron whose faces are each cut into `splits`² triangles and
// pushed out onto the sphere. Its vertices spread evenly, where rings and slices crowd them at the
// poles, so it keeps the outline as close for about two thirds of the triangles (no longer than
// 9 degrees an edge at 8 splits, as 40 slices). Texture coordinates run as on the rounded body
// (u around from +z, v down from the top); a triangle across the seam gets vertices of its own
// with u past 1.
MeshData geodesicBall(int splits) {
  const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const std::array<glm::vec3, 12> corner = {{{-1, g, 0},
                                             {1, g, 0},
                                             {-1, -g, 0},
                                             {1, -g, 0},
                                             {0, -1, g},
                                             {0, 1, g},
                                             {0, -1, -g},
                                             {0, 1, -g},
                                             {g, 0, -1},
                                             {g, 0, 1},
                                             {-g, 0, -1},
                                             {-g, 0, 1}}};
  constexpr std::array<std::array<int, 3>, 20> kFaces = {
      {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
       {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
       {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
  MeshData m;
  // Shared by position (rounded) and by the side of the seam it is used on.
  std::map<std::tuple<int, int, int, bool>, std::uint32_t> index;
  auto uvOf = [](const glm::vec3& n) {
    float u = std::atan2(n.x, n.z) / (2.0f * kPi);
    if (u < 0.0f) u += 1.0f;
    return glm::vec2(u, std::acos(std::clamp(n.y, -1.0f, 1.0f)) / kPi);
  };
  auto vertex = [&](const glm::vec3& n, bool pastSeam) {
    const auto q = [](float f) { return static_cast<int>(std::lround(f * 1e5f)); };
    const auto key = std::make_tuple(q(n.x), q(n.y), q(n.z), pastSeam);
    const auto found = index.find(key);
    if (found != index.end()) return found->second;
    glm::vec2 uv = uvOf(n);
    if (pastSeam && uv.x < 0.5f) uv.x += 1.0f;
    const auto at = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({n * 0.5f, n, uv});
    index.emplace(key, at);
    return at;
  };
  const float step = 1.0f / static_cast<float>(splits);
  for (const auto& f : kFaces) {
    const glm::vec3 a = glm::normalize(corner[f[0]]), b = glm::normalize(corner[f[1]]),
                    c = glm::normalize(corner[f[2]]);
    auto point = [&](int i, int j) {
      return glm::normalize(a + (b - a) * (i * step) + (c - a) * (j * step));
    };
    auto triangle = [&](const glm::vec3& p, const glm::vec3& q, const glm::vec3& r) {
      const float u0 = uvOf(p).x, u1 = uvOf(q).x, u2 = uvOf(r).x;
      const bool across = std::max({u0, u1, u2}) - std::min({u0, u1, u2}) > 0.5f;
      m.indices.insert(m.indices.end(), {vertex(p, across), vertex(q, across), vertex(r, across)});
    };
    for (int i = 0; i < splits; ++i)
      for (int j = 0; j < splits - i; ++j) {
        triangle(point(i, j), point(i + 1, j), point(i, j + 1));
        if (i + j + 1 < splits) triangle(point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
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
// ground plane stretched over a whole level. `kCells` a side.
MeshData plane(const int kCells) {
  constexpr float kSide = 10.0f;
  const float kCell = kSide / static_cast<float>(kCells);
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
      return t.ballSplits > 0 ? geodesicBall(t.ballSplits) : roundedBody(0.0f, t);
    case Primitive::Capsule:
      return roundedBody(0.5f, t);
    case Primitive::Cylinder:
      return cylinder(t);
    case Primitive::Plane:
      return plane(detail == MeshDetail::High ? 16 : detail == MeshDetail::Medium ? 4 : 1);
  }
  return box();
}

}  // namespace pk
