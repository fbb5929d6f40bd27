/*
 * Puts each primitive in each tessellation into its own vertex array and draws instanced copies of
 * it. upload() runs once, before the first draw, and records the vertex layout. The instance
 * attributes are only enabled there; bindInstances() points them at a buffer before each draw, and
 * drawIndices() relies on the vertex array it leaves bound.
 */
#include "platform/render/primitive_meshes.h"

#include <cstddef>

#include "platform/render/mesh_batcher.h"

namespace pk {
namespace {

// Attribute locations of the per-instance data (mesh.vert, shadow.vert).
constexpr GLuint kModel = 3, kNormal = 7, kColor = 10;

}  // namespace

void PrimitiveMeshes::upload() {
  // One counter runs over shapes and details: with five details, 7 is shape 1 at detail 2 (Low).
  for (int i = 0; i < kPrimitiveCount * kMeshDetailCount; ++i) {
    const int k = i / kMeshDetailCount, detail = i % kMeshDetailCount;
    const MeshData d = buildPrimitive(static_cast<Primitive>(k), static_cast<MeshDetail>(detail));
    GpuMesh& m = meshes_[k][detail];
    m.vao.reset(genVertexArray());
    m.vbo.reset(genBuffer());
    m.ebo.reset(genBuffer());
    // Bound first because the vertex array records the element buffer and the attribute pointers
    // set below.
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
    // The pointer remembers the array buffer bound at this moment. Binding an instance buffer
    // later therefore leaves locations 0 to 2 reading this mesh's vertices.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Locations 3 to 10 hold the model matrix's four columns, three normal vectors and the colour.
    // Divisor 1 moves them on once per instance instead of once per vertex.
    for (GLuint a = kModel; a <= kColor; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    m.count = static_cast<GLsizei>(d.indices.size());
  }
  // Unbound so that a later element buffer binding cannot change the last mesh's vertex array.
  glBindVertexArray(0);
}

void PrimitiveMeshes::drawInstances(const GpuMesh& mesh, GLuint buffer, std::uint32_t first,
                                    std::uint32_t count) {
  bindInstances(mesh, buffer, first);
  drawIndices(0, mesh.count, count);
}

// Changes the pointers stored in the mesh's vertex array, which keep their values until the next
// call for that mesh. The array stays bound for the drawIndices() calls that follow.
void PrimitiveMeshes::bindInstances(const GpuMesh& mesh, GLuint buffer, std::uint32_t first) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // No base-instance draws before GL 4.2: the instance attributes start at `first` instead.
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // Widened before multiplying, so a large `first` cannot overflow 32 bits. Instance 10 starts ten
  // whole MeshInstance sizes into the buffer.
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
  // With an array buffer bound, GL reads the pointer argument as a byte offset into it.
  auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // A mat4 attribute takes four locations, one per column: 3 to 6, each 16 bytes after the one
  // before.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, normal0)));
  glVertexAttribPointer(kNormal + 1, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, normal1)));
  glVertexAttribPointer(kNormal + 2, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshInstance, normal2)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
}

// GL takes the start as a byte offset into the bound element buffer: index 6 is byte 24.
// bindInstances() must have run first.
void PrimitiveMeshes::drawIndices(GLsizei firstIndex, GLsizei indexCount, std::uint32_t count) {
  const std::size_t offset = static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(offset), static_cast<GLsizei>(count));
}

}  // namespace pk
