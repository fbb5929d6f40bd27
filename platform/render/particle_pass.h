#pragma once
// The scene's particles (internal to the renderer): every live particle as a flat square
// facing the camera, all in one blended draw after the scene's meshes and sky.
#include "platform/render/billboard_batcher.h"
#include "platform/render/billboard_drawer.h"

namespace pk {

struct RenderStats;

class ParticlePass {
 public:
  bool init() { return drawer_.init(false); }
  void draw(const SceneDrawList& s, const BillboardViewer& viewer, const glm::mat4& viewProj,
            RenderStats& stats);

 private:
  BillboardBatcher batcher_;
  BillboardDrawer drawer_;
};

}  // namespace pk
