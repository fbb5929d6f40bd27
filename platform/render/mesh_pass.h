#pragma once
// The scene's meshes (internal to the renderer): lit by the sun with its shadow map, shaded
// with a hemisphere ambient, a highlight and a rim, and faded into the horizon with distance.
// The draws are culled to the view and batched (see MeshBatcher): opaque batches go first,
// blended ones after the sky, in the scene's order.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/gl_objects.h"
#include "platform/render/mesh_batcher.h"
#include "platform/render/scene_draw_list.h"
#include "platform/render/stream_buffer.h"

namespace pk {

class PrimitiveMeshes;
class TextureTable;
struct RenderStats;

// What every mesh draw of a frame shares.
struct MeshFrame {
  glm::mat4 viewProj{1.0f};
  glm::mat4 lightViewProj{1.0f};
  glm::vec3 toLight{0.0f, 1.0f, 0.0f};
  float pixelsPerUnit = 1.0f;  // on screen at distance 1
  GLuint shadowMap = 0;        // 0: no sun shadows this frame
  bool coarsestOnly = false;   // round shapes no finer than Low, however large they show
  bool batchAndCull = true;    // off: one draw per mesh, nothing culled
  int flushTriangles = 0;      // hand the driver what is queued every this many; 0 never
};

class MeshPass {
 public:
  // Compiles every program variant; false when one does not build.
  bool init();
  // Culls and batches the frame's draws and sends their instances to the GPU.
  void prepare(const SceneDrawList& s, const MeshFrame& frame, const TextureTable& textures);
  // Sets the depth state and gives every program what the frame's draws share.
  void begin(const SceneDrawList& s);
  void drawOpaque(const PrimitiveMeshes& meshes, RenderStats& stats);
  bool hasBlended() const { return !batcher_.blended().empty(); }
  void drawBlended(const PrimitiveMeshes& meshes, RenderStats& stats);

 private:
  // Program variants, indexed by these bits: the sun's shadow looked up per pixel or (balls) per
  // vertex, never both; a texture.
  static constexpr int kVariantShadow = 1, kVariantTexture = 2, kVariantVertexShadow = 4,
                       kVariantCount = 8;
  struct Program {
    GlProgram id;
    GLint viewProj = -1, lightViewProj = -1, toLight = -1, lightColor = -1, ambient = -1,
          cameraPos = -1, horizon = -1, fogSquared = -1;
  };
  // `opaque`: boxes' faces turned from the sun are drawn apart, without the lookup; blended
  // batches draw each instance whole, in order, as their blending needs.
  void draw(const std::vector<MeshBatch>& batches, const PrimitiveMeshes& meshes,
            RenderStats& stats, bool opaque);

  Program programs_[kVariantCount];
  MeshFrame frame_;
  MeshBatcher batcher_;
  StreamBuffer instances_;
};

}  // namespace pk
