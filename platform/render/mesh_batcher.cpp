#include "platform/render/mesh_batcher.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

#include "platform/render/view_frustum.h"

namespace pk {
namespace {

// Half extents of each unit shape along its own axes (see scene_draw_list.h).
glm::vec3 halfExtents(Primitive kind) {
  switch (kind) {
    case Primitive::Box:
    case Primitive::Sphere:
      return {0.5f, 0.5f, 0.5f};
    case Primitive::Capsule:
    case Primitive::Cylinder:
      return {0.5f, 1.0f, 0.5f};
    case Primitive::Plane:
      return {5.0f, 0.0f, 5.0f};
  }
  return {0.5f, 0.5f, 0.5f};
}

bool validKind(Primitive kind) {
  const auto k = static_cast<int>(kind);
  return k >= 0 && k < kPrimitiveCount;
}

glm::vec3 columnLengths(const glm::mat4& world) {
  return {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
          glm::length(glm::vec3(world[2]))};
}

// A sphere around the shape that holds under any rotation, scale or shear of the world matrix.
float boundingRadius(Primitive kind, const glm::vec3& columns) {
  const glm::vec3 e = halfExtents(kind);
  return columns.x * e.x + columns.y * e.y + columns.z * e.z;
}

bool roundShape(Primitive kind) { return kind != Primitive::Box && kind != Primitive::Plane; }

MeshDetail detailFrom(const glm::mat4& world, const glm::vec3& columns, const BatchViewer& v) {
  const float size = std::max({columns.x, columns.y, columns.z});
  const float distance =
      v.byDistance ? std::max(glm::length(glm::vec3(world[3]) - v.eye) - size, 0.05f) : 1.0f;
  // Each step keeps the outline within about a pixel of the true curve at the size it shows.
  const float pixels = size * v.pixelsAtOne / distance;
  if (pixels <= 16.0f) return MeshDetail::Tiny;
  if (pixels <= 32.0f) return MeshDetail::Far;
  if (v.coarsestOnly || pixels <= 64.0f) return MeshDetail::Low;
  if (pixels <= 240.0f) return MeshDetail::Medium;
  return MeshDetail::High;
}

// A plane's grid by its size in the world, so its light never changes as it nears or recedes:
// its cells stay within 2.5 m up to a side of 40 m (the foam on water, a roof: one cell), and
// wider planes keep the 16 by 16 of a ground.
MeshDetail planeDetail(const glm::vec3& columns) {
  constexpr float kPlaneSize = 10.0f, kCell = 2.5f;
  const float side = kPlaneSize * std::max(columns.x, columns.z);
  if (side <= kCell) return MeshDetail::Low;
  if (side <= 4.0f * kCell) return MeshDetail::Medium;
  return MeshDetail::High;
}

// How far the eye is from the plane a Plane draw lies in: of two parallel planes seen from the
// same side, the nearer one covers the other wherever both show (the water over the ground), so
// drawn first its pixels are shaded once. A plane's centre says nothing of that: the ground's
// lies far off while the camera stands right above it.
float planeDistance(const glm::mat4& world, const glm::vec3& eye, float centreDistance) {
  const glm::vec3 normal = glm::cross(glm::vec3(world[2]), glm::vec3(world[0]));
  const float length = glm::length(normal);
  if (!(length > 1e-12f)) return centreDistance;
  return std::fabs(glm::dot(eye - glm::vec3(world[3]), normal)) / length;
}

MeshDetail coarser(MeshDetail d) {
  return d == MeshDetail::Tiny ? d : static_cast<MeshDetail>(static_cast<int>(d) + 1);
}

// Opaque groups: plain colour before textured, the ground planes last within each (everything
// else covers them), then by the faces the sun lights, mesh and texture.
std::uint64_t groupOf(Primitive kind, MeshDetail detail, std::uint32_t texture,
                      std::uint8_t sunFaces = kAllBoxFaces) {
  const std::uint64_t textured = texture ? 1 : 0, plane = kind == Primitive::Plane ? 1 : 0;
  return textured << 47 | plane << 46 | static_cast<std::uint64_t>(sunFaces) << 40 |
         static_cast<std::uint64_t>(kind) << 35 | static_cast<std::uint64_t>(detail) << 32 |
         texture;
}

// The faces of a box that the sun can light: a face's normal n turns to N⁻ᵀn in the world, and
// N⁻ᵀn · L = n · N⁻¹L, so the sign of each component of N⁻¹L picks one face of each pair (both
// when it is nearly zero, or the matrix is singular).
std::uint8_t boxSunFaces(const glm::mat4& world, const glm::vec3& toLight) {
  if (toLight == glm::vec3(0.0f)) return kAllBoxFaces;
  const glm::mat3 m(world);
  const float det = glm::determinant(m);
  if (!(std::fabs(det) > 1e-12f)) return kAllBoxFaces;
  const glm::vec3 q = glm::inverse(m) * toLight;
  const float eps = 1e-4f * glm::length(q);
  // Face order of the box mesh: +Z, -Z, +X, -X, +Y, -Y.
  const float along[3] = {q.z, q.x, q.y};
  std::uint8_t faces = 0;
  for (int a = 0; a < 3; ++a) {
    if (along[a] > -eps) faces |= static_cast<std::uint8_t>(1u << (2 * a));
    if (along[a] < eps) faces |= static_cast<std::uint8_t>(1u << (2 * a + 1));
  }
  return faces;
}

}  // namespace

MeshDetail meshDetailFor(const glm::mat4& world, const BatchViewer& viewer) {
  return detailFrom(world, columnLengths(world), viewer);
}

bool castsShadow(const MeshDraw& d, float shadowHalfSide) {
  if (!validKind(d.kind) || d.material.color.a < 0.5f) return false;
  if (d.kind == Primitive::Plane) {
    constexpr float kPlaneSize = 10.0f;
    const float spanX = glm::length(glm::vec3(d.world[0])) * kPlaneSize;
    const float spanZ = glm::length(glm::vec3(d.world[2])) * kPlaneSize;
    if (std::min(spanX, spanZ) >= 2.0f * shadowHalfSide) return false;
  }
  return true;
}

void MeshBatcher::clear() {
  entries_.clear();
  blendedEntries_.clear();
  instances_.clear();
  opaque_.clear();
  blended_.clear();
  culled_ = 0;
  bounds_ = {1.0f, 1.0f, -1.0f, -1.0f};
}

void MeshBatcher::buildView(const SceneDrawList& s, const BatchViewer& v,
                            const std::vector<std::uint32_t>& textures) {
  clear();
  const ViewFrustum frustum(v.viewProj);
  // Past the fog distance a mesh has faded wholly into the horizon colour.
  const float fogEnd = s.fogDistance > 0.0f ? s.fogDistance : 3.4e38f;
  for (std::uint32_t i = 0; i < s.draws.size(); ++i) {
    const MeshDraw& d = s.draws[i];
    if (!validKind(d.kind)) continue;
    const glm::vec3 columns = columnLengths(d.world);
    const glm::vec3 centre(d.world[3]);
    const float radius = boundingRadius(d.kind, columns);
    const float distance = glm::length(centre - v.eye);
    if (v.batchAndCull && (distance - radius > fogEnd || !frustum.touchesSphere(centre, radius))) {
      ++culled_;
      continue;
    }
    const MeshDetail detail = roundShape(d.kind)           ? detailFrom(d.world, columns, v)
                              : d.kind == Primitive::Plane ? planeDetail(columns)
                                                           : MeshDetail::High;
    const TextureId id = d.material.texture;
    const std::uint32_t tex = id > 0 && id <= textures.size() ? textures[id - 1] : 0;
    const std::uint8_t sunFaces =
        d.kind == Primitive::Box ? boxSunFaces(d.world, v.toLight) : kAllBoxFaces;
    if (d.material.color.a < 1.0f) {
      blendedEntries_.push_back({0, 0.0f, i, detail, tex, sunFaces});
      continue;
    }
    const std::uint64_t group = v.batchAndCull
                                    ? groupOf(d.kind, detail, tex, sunFaces)
                                    : groupOf(Primitive::Box, MeshDetail::High, tex != 0) |
                                          (d.kind == Primitive::Plane ? 1ull << 46 : 0);
    const float nearness =
        d.kind == Primitive::Plane ? planeDistance(d.world, v.eye, distance) : distance;
    entries_.push_back({group, nearness, i, detail, tex, sunFaces, distance});
  }
  std::sort(entries_.begin(), entries_.end());
  emit(s, entries_, opaque_, !v.batchAndCull);
  // In the scene's order still: a run of alike blended draws is one draw of its instances in
  // that order, which blends them as one draw each would.
  emit(s, blendedEntries_, blended_, !v.batchAndCull);
}

void MeshBatcher::buildCasters(const SceneDrawList& s, const BatchViewer& sun, float shadowHalfSide,
                               const std::vector<std::uint8_t>* layer, std::uint8_t want) {
  clear();
  const ViewFrustum frustum(sun.viewProj);
  const glm::mat4& m = sun.viewProj;
  // How far a world unit reaches along clip x and y (the rows' lengths).
  const glm::vec2 reach(glm::length(glm::vec3(m[0][0], m[1][0], m[2][0])),
                        glm::length(glm::vec3(m[0][1], m[1][1], m[2][1])));
  glm::vec2 lo(3.4e38f), hi(-3.4e38f);
  for (std::uint32_t i = 0; i < s.draws.size(); ++i) {
    const MeshDraw& d = s.draws[i];
    if (layer && (i >= layer->size() || (*layer)[i] != want)) continue;
    if (!castsShadow(d, shadowHalfSide)) continue;
    const glm::vec3 columns = columnLengths(d.world);
    const glm::vec3 centre(d.world[3]);
    const float radius = boundingRadius(d.kind, columns);
    if (sun.batchAndCull && !frustum.touchesSphere(centre, radius)) {
      ++culled_;
      continue;
    }
    const glm::vec2 c(m * glm::vec4(centre, 1.0f));
    lo = glm::min(lo, c - reach * radius);
    hi = glm::max(hi, c + reach * radius);
    // The map's texels are coarser than the screen's pixels: one step coarser does. A plane's
    // depth is the same from one cell as from a grid.
    const MeshDetail detail = roundShape(d.kind) ? coarser(detailFrom(d.world, columns, sun))
                              : d.kind == Primitive::Plane ? MeshDetail::Tiny
                                                           : MeshDetail::High;
    entries_.push_back({groupOf(d.kind, detail, 0), 0.0f, i, detail, 0, kAllBoxFaces});
  }
  std::sort(entries_.begin(), entries_.end());
  emit(s, entries_, opaque_, !sun.batchAndCull);
  bounds_ = entries_.empty() ? glm::vec4(1.0f, 1.0f, -1.0f, -1.0f) : glm::vec4(lo, hi);
}

void MeshBatcher::emit(const SceneDrawList& s, const std::vector<Entry>& entries,
                       std::vector<MeshBatch>& into, bool batchEach) {
  for (const Entry& e : entries) {
    const MeshDraw& d = s.draws[e.draw];
    MeshInstance inst;
    inst.model = d.world;
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(d.world));
    inst.normal0 = n[0];
    inst.normal1 = n[1];
    inst.normal2 = n[2];
    inst.color = d.material.color;
    const auto at = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back(inst);
    if (!batchEach && !into.empty()) {
      MeshBatch& last = into.back();
      if (last.kind == d.kind && last.detail == e.detail && last.texture == e.texture &&
          last.sunFaces == e.sunFaces) {
        ++last.count;
        continue;
      }
    }
    into.push_back({d.kind, e.detail, e.texture, at, 1, e.sunFaces});
  }
}

}  // namespace pk
