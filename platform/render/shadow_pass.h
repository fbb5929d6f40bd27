#pragma once
// Sun shadows (internal to the renderer): a depth map of the shadow casters seen from the sun,
// over a square around the point a little ahead of the camera. A still scene keeps its map.
// Casters that have not moved for a while are kept in a map of their own, drawn again only when
// the square moves on (in steps of a couple of metres) or a caster starts or stops moving; each
// frame the moving casters (the runner, a swinging log) are drawn over a copy of it, copied again
// only where they were drawn the frame before. Both ways give the same depths as drawing every
// caster at once.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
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
  static constexpr float kHalf = 28.0f, kDepth = 160.0f, kStep = 2.0f;
  // Frames a caster must stand still before it joins the still casters' map.
  static constexpr int kSettleFrames = 30;

  // Compiles the caster program; false when it does not build.
  bool init();
  // A map of `size` texels a side; false (and no shadows) when the driver has no depth target.
  bool makeMap(int size);
  bool available() const { return fbo_.get() != 0; }
  int size() const { return size_; }
  GLuint texture() const { return texture_; }

  // The sun's view-projection for a camera: the square's centre moves in steps of whole shadow
  // texels (no shimmer) of about kStep metres (the still casters' map lasts many frames).
  glm::mat4 lightViewProj(const Camera& camera, const glm::vec3& toLight) const;
  // Draws the map again unless the same casters under the same light drew it last time; leaves
  // the window's framebuffer bound with `viewport`. Only casters inside the sun's view of the
  // shadowed square are drawn, batched by mesh.
  void update(const SceneDrawList& s, const glm::mat4& lightViewProj, const PrimitiveMeshes& meshes,
              glm::ivec2 viewport, bool batchAndCull, PassTimer& timer, RenderStats& stats);

 private:
  // A caster as it was last frame, and how long it has stood still.
  struct Tracked {
    Primitive kind = Primitive::Box;
    bool casts = false;
    glm::mat4 world{0.0f};
    int stillFrames = 0;
  };
  // Follows every draw from the last frame by its place in the list; true when the set of still
  // casters changed (or the list did, which drops what was known).
  bool track(const SceneDrawList& s);
  bool upToDate(const glm::mat4& lightViewProj);
  // Draws casters_ into `fbo` (cleared first when `clear`).
  void drawCasters(GLuint fbo, bool clear, StreamBuffer& buffer, const glm::mat4& lightViewProj,
                   const PrimitiveMeshes& meshes, RenderStats& stats);
  static GLuint depthMap(int size, GlTexture& texture, GlFramebuffer& fbo);
  // The texels (x0, y0, x1, y1; x1 and y1 past the end) that hold a rectangle of the sun's clip
  // space, with a margin for the rasteriser's rounding; x0 == x1 when it is empty.
  glm::ivec4 texels(const glm::vec4& clipBounds) const;

  GlProgram program_;
  GLint uLightViewProj_ = -1;
  GlFramebuffer fbo_, stillFbo_;
  GlTexture texture_, stillTexture_;
  int size_ = 0;
  MeshBatcher casters_;
  StreamBuffer instances_, stillInstances_;
  std::vector<Tracked> tracked_;
  std::vector<std::uint8_t> moving_;  // by draw index: 1 = drawn over the still casters' map
  glm::mat4 stillWith_{0.0f};
  bool stillValid_ = false;
  // The map is the still casters' map but for the texels in `dirty_`, where the moving casters
  // were drawn over it.
  bool mapFromStill_ = false;
  glm::ivec4 dirty_{0};
  // What the map was last drawn from.
  std::vector<glm::mat4> drawnModels_;
  std::vector<MeshBatch> drawnBatches_;
  glm::mat4 drawnWith_{0.0f};
  bool valid_ = false;
};

}  // namespace pk
