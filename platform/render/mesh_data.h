#pragma once
// CPU-side geometry of the unit primitives (see scene_draw_list.h for their sizes). Built once
// when the renderer starts.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/scene_draw_list.h"

namespace pk {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // counter-clockwise triangles seen from outside
};

// Round primitives come in five tessellations; small on screen, the coarser ones look the same
// and cost a fraction of the triangles. Boxes are the same at every detail. Far is only for
// shapes a few dozen pixels across (distant trees, pick-ups down the course), Tiny for those a
// dozen or so across. A plane is a grid whose corners carry its light and fog: 16 by 16 cells at
// High, 4 by 4 at Medium, one cell below.
enum class MeshDetail : unsigned char { High, Medium, Low, Far, Tiny };
inline constexpr int kMeshDetailCount = 5;

MeshData buildPrimitive(Primitive kind, MeshDetail detail = MeshDetail::High);

}  // namespace pk
