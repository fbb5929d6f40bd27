#include "platform/render/primitive_meshes.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>

namespace pk {

void PrimitiveMeshes::upload() {
  for (int i = 0; i < kPrimitiveCount * kMeshDetailCount; ++i) {
    const int k = i / kMeshDetailCount, detail = i % kMeshDetailCount;
    const MeshData d = buildPrimitive(static_cast<Primitive>(k), static_cast<MeshDetail>(detail));
    GpuMesh& m = meshes_[k][detail];
    m.vao.reset(genVertexArray());
    m.vbo.reset(genBuffer());
    m.ebo.reset(genBuffer());
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
                 d.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    m.count = static_cast<GLsizei>(d.indices.size());
  }
  glBindVertexArray(0);
}

const GpuMesh& PrimitiveMeshes::forDraw(Primitive kind, const glm::mat4& world, float pixelsAtOne,
                                        const glm::vec3* eye) const {
  const auto& levels = meshes_[static_cast<int>(kind)];
  if (coarsestOnly_) return levels[static_cast<int>(MeshDetail::Low)];
  const float size = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                               glm::length(glm::vec3(world[2]))});
  const float distance =
      eye ? std::max(glm::length(glm::vec3(world[3]) - *eye) - size, 0.05f) : 1.0f;
  const float pixels = size * pixelsAtOne / distance;
  if (pixels > 120.0f) return levels[static_cast<int>(MeshDetail::High)];
  if (pixels > 32.0f) return levels[static_cast<int>(MeshDetail::Medium)];
  return levels[static_cast<int>(MeshDetail::Low)];
}

}  // namespace pk
