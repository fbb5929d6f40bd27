#pragma once
// Sun shadows (internal to the renderer): a depth map of the shadow casters seen from the sun,
// over a square around the point a little ahead of the camera. A still scene keeps its map.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/gl_objects.h"
#include "platform/render/mesh_batcher.h"
#include "platform/render/scene_draw_list.h"
#include "platform/render/stream_buffer.h"

namespace pk {

class PrimitiveMeshes;
class PassTimer;
struct RenderStats;

class ShadowPass {
 public:
  // Half the side of the shadowed square and the depth it covers, in world units.
  static constexpr float kHalf = 28.0f, kDepth = 160.0f;

  // Compiles the caster program; false when it does not build.
  bool init();
  // A map of `size` texels a side; false (and no shadows) when the driver has no depth target.
  bool makeMap(int size);
  bool available() const { return fbo_.get() != 0; }
  int size() const { return size_; }
  GLuint texture() const { return texture_; }

  // The sun's view-projection for a camera, snapped to whole shadow texels so shadows do not
  // shimmer as the camera moves.
  glm::mat4 lightViewProj(const Camera& camera, const glm::vec3& toLight) const;
  // Draws the map again unless the same casters under the same light drew it last time; leaves
  // the window's framebuffer bound with `viewport`. Only casters inside the sun's view of the
  // shadowed square are drawn, batched by mesh.
  void update(const SceneDrawList& s, const glm::mat4& lightViewProj, const PrimitiveMeshes& meshes,
              glm::ivec2 viewport, bool batchAndCull, PassTimer& timer, RenderStats& stats);

 private:
  bool upToDate(const glm::mat4& lightViewProj);

  GlProgram program_;
  GLint uLightViewProj_ = -1;
  GlFramebuffer fbo_;
  GlTexture texture_;
  int size_ = 0;
  MeshBatcher casters_;
  StreamBuffer instances_;
  // What the map was last drawn from.
  std::vector<glm::mat4> drawnModels_;
  std::vector<MeshBatch> drawnBatches_;
  glm::mat4 drawnWith_{0.0f};
  bool valid_ = false;
};

}  // namespace pk
