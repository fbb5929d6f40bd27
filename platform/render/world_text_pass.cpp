/*
 * Turns the scene's world texts into vertices, uploads the glyph atlas and draws them, adding to
 * the render counters.
 */
#include "platform/render/world_text_pass.h"

#include "platform/render/glyph_atlas.h"
#include "platform/render/renderer.h"

namespace pk {

void WorldTextPass::draw(const SceneDrawList& s, const BillboardViewer& viewer,
                         const glm::mat4& viewProj, GlyphAtlas& atlas, RenderStats& stats) {
  if (s.texts.empty() || !atlas.valid()) return;
  batcher_.buildTexts(s, viewer, atlas);
  // Must follow the layout, which can add glyphs, and precede the draw.
  atlas.upload();  // glyphs first met this frame
  stats.drawCalls += drawer_.draw(batcher_.vertices(), viewProj, atlas.texture());
  stats.worldTexts += batcher_.items();
}

}  // namespace pk
