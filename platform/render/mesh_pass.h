#pragma once
// The scene's meshes (internal to the renderer): lit by the sun with its shadow map, shaded
// with a hemisphere ambient, a highlight and a rim, and faded into the horizon with distance.
// Opaque draws go first, sorted for cheap depth rejection; blended ones after the sky, in the
// scene's order.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "platform/render/gl_objects.h"
#include "platform/render/scene_draw_list.h"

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
};

class MeshPass {
 public:
  // Compiles every program variant; false when one does not build.
  bool init();
  // Sorts the frame's draws.
  void prepare(const SceneDrawList& s, const TextureTable& textures);
  // Sets the depth state and gives every program what the frame's draws share.
  void begin(const SceneDrawList& s, const MeshFrame& frame);
  void drawOpaque(const SceneDrawList& s, const PrimitiveMeshes& meshes,
                  const TextureTable& textures, RenderStats& stats);
  bool hasBlended() const { return !blended_.empty(); }
  void drawBlended(const SceneDrawList& s, const PrimitiveMeshes& meshes,
                   const TextureTable& textures, RenderStats& stats);

 private:
  // Program variants, indexed by these bits.
  static constexpr int kVariantShadow = 1, kVariantTexture = 2, kVariantCount = 4;
  struct Program {
    GlProgram id;
    GLint viewProj = -1, model = -1, normalMat = -1, lightViewProj = -1, color = -1, toLight = -1,
          lightColor = -1, ambient = -1, cameraPos = -1, horizon = -1, fogDistance = -1;
  };
  void draw(const MeshDraw& d, int& current, const PrimitiveMeshes& meshes,
            const TextureTable& textures, RenderStats& stats);

  Program programs_[kVariantCount];
  MeshFrame frame_;
  glm::vec3 eye_{0.0f};
  std::vector<std::uint32_t> opaque_;  // draw indices
  std::vector<std::pair<float, std::uint32_t>> sortKeys_;
  std::vector<std::uint32_t> blended_;
};

}  // namespace pk
