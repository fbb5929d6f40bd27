#pragma once
// The texts standing in the world (internal to the renderer): every line laid out from the
// glyph atlas the UI uses, facing the camera, all in one blended draw after the particles.
#include "platform/render/billboard_batcher.h"
#include "platform/render/billboard_drawer.h"

namespace pk {

class GlyphAtlas;
struct RenderStats;

class WorldTextPass {
 public:
  bool init() { return drawer_.init(true); }
  void draw(const SceneDrawList& s, const BillboardViewer& viewer, const glm::mat4& viewProj,
            GlyphAtlas& atlas, RenderStats& stats);

 private:
  BillboardBatcher batcher_;
  BillboardDrawer drawer_;
};

}  // namespace pk
