#pragma once
// The unit primitives on the GPU (internal to the renderer), each in every tessellation. Every
// mesh's vertex array also reads per-instance data (see MeshInstance) from whichever buffer
// pointInstances() names, so one draw puts many copies of a shape on screen.
#include <cstdint>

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
  const GpuMesh& mesh(Primitive kind, MeshDetail detail) const {
    return meshes_[static_cast<int>(kind)][static_cast<int>(detail)];
  }
  // Binds `mesh`'s vertex array with its instances read from `buffer` (of MeshInstance) from
  // instance `first` on, and draws `count` of them.
  static void drawInstances(const GpuMesh& mesh, GLuint buffer, std::uint32_t first,
                            std::uint32_t count);
  // The same in two steps, for drawing parts of a mesh: binds, then draws `indexCount` of the
  // bound mesh's indices from `firstIndex` on for `count` instances.
  static void bindInstances(const GpuMesh& mesh, GLuint buffer, std::uint32_t first);
  static void drawIndices(GLsizei firstIndex, GLsizei indexCount, std::uint32_t count);

 private:
  GpuMesh meshes_[kPrimitiveCount][kMeshDetailCount];
};

}  // namespace pk
