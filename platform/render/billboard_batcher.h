#pragma once
// The quads of the effect passes (internal to the renderer; no GL here): every particle as a
// square and every world text as its glyphs, laid out in the world on the camera's own right and
// up axes so they always face the viewer, in one vertex stream per pass. The buffers keep their
// capacity, so steady frames do not allocate.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/glyph_source.h"
#include "platform/render/scene_draw_list.h"

namespace pk {

struct BillboardVertex {
  glm::vec3 position;
  glm::vec2 uv;  // glyph atlas coordinates (unused by particles)
  std::uint8_t color[4];
};

// How the camera sees the effects.
struct BillboardViewer {
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, -1};
  float nearPlane = 0.1f;
  float pixelsAtOne = 1.0f;  // pixels a unit covers on screen at distance 1
  static BillboardViewer of(const Camera& camera, float pixelsAtOne);
};

class BillboardBatcher {
 public:
  // Texts smaller than this many pixels on screen are left out: unreadable anyway.
  static constexpr float kMinTextPixels = 2.0f;
  // Glyphs are drawn at one of a few pixel sizes near the size the text shows, so a moving
  // camera reuses cached glyphs instead of rasterising new sizes every frame.
  static int glyphPixels(float onScreen);

  void buildParticles(const SceneDrawList& s, const BillboardViewer& v);
  // Each text centred on its place, over a faint dark copy a pixel down and right for contrast.
  void buildTexts(const SceneDrawList& s, const BillboardViewer& v, GlyphSource& glyphs);

  const std::vector<BillboardVertex>& vertices() const { return vertices_; }
  int items() const { return items_; }  // particles or text lines put in

 private:
  void quad(const glm::vec3& origin, const glm::vec3& dx, const glm::vec3& dy, glm::vec2 uv0,
            glm::vec2 uv1, const glm::vec4& color);
  void text(const SceneDrawList& s, const WorldTextDraw& t, const BillboardViewer& v,
            GlyphSource& glyphs);

  std::vector<BillboardVertex> vertices_;
  int items_ = 0;
};

}  // namespace pk
