#pragma once
// CPU-side geometry of the unit primitives (see scene_draw_list.h for their sizes). Built once
// when the renderer starts.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

MeshData buildPrimitive(Primitive kind);

}  // namespace pk
