#pragma once
// The unit primitives on the GPU (internal to the renderer), each in every tessellation, and the
// choice of tessellation for a draw by how large it shows.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/mesh_data.h"
#include "platform/render/scene_draw_list.h"

namespace pk {

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ebo;
  GLsizei count = 0;
};

class PrimitiveMeshes {
 public:
  void upload();
  // The tessellation of `kind` for a draw whose largest extent covers so many pixels on screen
  // (or in the shadow map): `pixelsAtOne` at distance 1 from `eye` (null: at distance 1).
  const GpuMesh& forDraw(Primitive kind, const glm::mat4& world, float pixelsAtOne,
                         const glm::vec3* eye) const;
  // Every draw in the coarsest tessellation, however large it shows (the cheapest picture).
  void setCoarsestOnly(bool on) { coarsestOnly_ = on; }

 private:
  bool coarsestOnly_ = false;
  GpuMesh meshes_[kPrimitiveCount][kMeshDetailCount];
};

}  // namespace pk
