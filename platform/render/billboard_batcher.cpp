/*
 * Turns a frame's draw list into loose triangles, six vertices to a quad. A viewer is taken from
 * the camera first, then a build for particles or for texts clears the one vertex buffer and
 * refills it. The vertices of one pass must therefore be used before the next build on the same
 * batcher. Entries that are empty, fully transparent or not beyond the near plane are dropped
 * early and not counted.
 */
#include "platform/render/billboard_batcher.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pk {
namespace {

// Clamping first keeps the rounded value within a byte: 0.5 gives 128, and 1.7 gives 255 rather
// than wrapping.
std::uint8_t byteOf(float c) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

BillboardViewer BillboardViewer::of(const Camera& camera, float pixelsAtOne) {
  BillboardViewer v;
  // A quaternion off unit length would distort the axes, and with them the quad sizes and the
  // depths measured along forward.
  const glm::quat r = glm::normalize(camera.rotation);
  v.eye = camera.position;
  v.right = r * glm::vec3(1, 0, 0);
  v.up = r * glm::vec3(0, 1, 0);
  v.forward = r * glm::vec3(0, 0, -1);
  v.nearPlane = camera.nearPlane;
  v.pixelsAtOne = pixelsAtOne;
  return v;
}

// Rounds up, so glyphs are shrunk on screen rather than stretched: 17 picks 20. Past the last size
// they are enlarged: 300 picks 128.
int BillboardBatcher::glyphPixels(float onScreen) {
  static constexpr int kSizes[] = {8, 10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128};
  for (int px : kSizes)
    if (static_cast<float>(px) >= onScreen) return px;
  return kSizes[std::size(kSizes) - 1];
}

// `o` is the lower left corner. The atlas's v runs downwards, so the bottom edge takes uv1.y and
// the top edge uv0.y.
void BillboardBatcher::quad(const glm::vec3& o, const glm::vec3& dx, const glm::vec3& dy,
                            glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color) {
  const std::uint8_t c[4] = {byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a)};
  auto v = [&](const glm::vec3& p, glm::vec2 uv) {
    vertices_.push_back({p, uv, {c[0], c[1], c[2], c[3]}});
  };
  // Counter-clockwise seen from the camera; drawn without face culling anyway.
  v(o, {uv0.x, uv1.y});
  v(o + dx, {uv1.x, uv1.y});
  v(o + dx + dy, {uv1.x, uv0.y});
  v(o, {uv0.x, uv1.y});
  v(o + dx + dy, {uv1.x, uv0.y});
  v(o + dy, {uv0.x, uv0.y});
}

void BillboardBatcher::buildParticles(const SceneDrawList& s, const BillboardViewer& v) {
  vertices_.clear();
  items_ = 0;
  for (const ParticleDraw& p : s.particles) {
    if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
    // Depth is measured along the view direction, not as distance to the eye, and for the centre
    // alone.
    if (glm::dot(p.position - v.eye, v.forward) <= v.nearPlane) continue;
    const glm::vec3 dx = v.right * p.size, dy = v.up * p.size;
    // Starting half a side back on both axes puts the centre on the particle's position.
    quad(p.position - (dx + dy) * 0.5f, dx, dy, {0, 0}, {0, 0}, p.color);
    ++items_;
  }
}

void BillboardBatcher::buildTexts(const SceneDrawList& s, const BillboardViewer& v,
                                  GlyphSource& glyphs) {
  vertices_.clear();
  items_ = 0;
  for (const WorldTextDraw& t : s.texts) text(s, t, v, glyphs);
}

void BillboardBatcher::text(const SceneDrawList& s, const WorldTextDraw& t,
                            const BillboardViewer& v, GlyphSource& glyphs) {
  const std::string_view line = s.textOf(t);
  if (line.empty() || t.size <= 0.0f || t.color.a <= 0.0f) return;
  const float depth = glm::dot(t.position - v.eye, v.forward);
  if (depth <= v.nearPlane) return;
  // Size 0.5 at depth 10 with 800 pixels at one covers 40 pixels. The near plane test above has to
  // come before this division.
  const float onScreen = t.size * v.pixelsAtOne / depth;
  if (onScreen < kMinTextPixels) return;
  const FontWeight weight = t.bold ? FontWeight::Bold : FontWeight::Regular;
  const int px = glyphPixels(onScreen);
  const FontMetrics m = glyphs.metrics(weight, px);
  if (m.lineHeight <= 0.0f) return;
  const float k = t.size / m.lineHeight;  // world units per glyph pixel

  // The first pass only measures. It must add up kerning and advances just as the drawing pass
  // does, or the line drifts off centre. A glyph that is not available is skipped without touching
  // prev, so its neighbours kern as if adjacent.
  float width = 0.0f;
  int prev = -1;
  for (std::size_t i = 0; i < line.size();) {
    const AtlasGlyph* g = glyphs.glyph(weight, px, nextCodepoint(line, i));
    if (!g) continue;
    if (prev >= 0) width += glyphs.kerning(weight, prev, g->index, px);
    width += g->advance;
    prev = g->index;
  }
  // Glyph pixels run y down from the baseline; the world's up is y up. The line sits centred
  // on its place both ways.
  const float baseline = -(m.ascent + m.descent) * 0.5f;
  const glm::vec3 right = v.right * k, up = v.up * k;
  const float shadowStep = std::max(1.0f, static_cast<float>(px) / 24.0f);
  const glm::vec4 shadow(0.0f, 0.0f, 0.0f, t.color.a * 0.55f);
  // The whole shadow goes in before the text, so no glyph's shadow lands on its neighbour.
  for (int layer = 0; layer < 2; ++layer) {
    const glm::vec2 offset = layer == 0 ? glm::vec2(shadowStep, -shadowStep) : glm::vec2(0.0f);
    const glm::vec4& color = layer == 0 ? shadow : t.color;
    float pen = -width * 0.5f;
    prev = -1;
    for (std::size_t i = 0; i < line.size();) {
      const AtlasGlyph* g = glyphs.glyph(weight, px, nextCodepoint(line, i));
      if (!g) continue;
      if (prev >= 0) pen += glyphs.kerning(weight, prev, g->index, px);
      prev = g->index;
      if (g->width > 0 && g->height > 0) {
        const float x0 = pen + static_cast<float>(g->offsetX) + offset.x;
        // offsetY is negative above the baseline, hence the minus: baseline -10 and offsetY -12
        // put the top at 2.
        const float yTop = baseline - static_cast<float>(g->offsetY) + offset.y;
        const float y0 = yTop - static_cast<float>(g->height);
        quad(t.position + right * x0 + up * y0, right * static_cast<float>(g->width),
             up * static_cast<float>(g->height), {g->u0, g->v0}, {g->u1, g->v1}, color);
      }
      pen += g->advance;
    }
  }
  ++items_;
}

}  // namespace pk
