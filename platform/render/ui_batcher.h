#pragma once
// Turns a UiDrawList into one vertex stream plus a few draw batches (internal to the renderer).
// No GL here: batches name textures by their GL names but never touch them. Buffers are reused
// from frame to frame.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/glyph_source.h"
#include "platform/render/ui_draw_list.h"

namespace pk {

// Per-vertex shading mode. Each has its own shader: a software rasteriser would otherwise pay for
// every mode's work on every pixel. Flat is the inside of a large shape, where no edge maths is
// needed.
enum class UiMode : std::uint8_t { Shape = 0, Text = 1, Image = 2, Flat = 3, RadialImage = 4 };
inline constexpr int kUiModeCount = 5;

struct UiVertex {
  float x, y;  // pixels
  float u, v;
  std::uint8_t color[4];
  std::uint8_t border[4];
  float p0[4];  // Shape: local x, y from the centre, half width, half height
                // Image: local x, y in -1..1 (y up), fill amount, radial flag
  float p1[4];  // Shape: corner radius, border width, softness; [3] = mode
};

struct UiBatch {
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t imageTexture = 0;  // GL texture on the image unit (0 = none needed)
};

// Consecutive vertices of one batch sharing a mode and a way of sampling: one draw each.
struct UiRun {
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  UiMode mode = UiMode::Shape;
  std::uint32_t batch = 0;  // index into batches()
  // Sprites drawn at nearly their own size or larger: the full-size level alone, filtered, looks
  // the same as blending levels and costs a software rasteriser far less.
  bool levelZero = false;
};

struct SpriteLayout {
  std::uint32_t texture = 0;  // GL name of the sprite sheet
  int cell = 0, columns = 0, width = 0, height = 0;
};

class UiBatcher {
 public:
  // `textures[id - 1]` is the GL name of TextureId id (0 for a destroyed one).
  void build(const UiDrawList& list, GlyphSource& glyphs, const SpriteLayout& sprites,
             const std::vector<std::uint32_t>& textures);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  const std::vector<UiRun>& runs() const { return runs_; }

 private:
  void shape(const Rect& r, glm::vec4 top, glm::vec4 bottom, float radius, float border,
             glm::vec4 borderColor, float softness);
  void text(const UiCommand& c, std::string_view utf8, GlyphSource& glyphs, glm::vec2 offset,
            glm::vec4 color);
  void image(const UiCommand& c, const SpriteLayout& sprites,
             const std::vector<std::uint32_t>& textures);
  void spinner(const UiCommand& c);
  void quad(const UiVertex& tl, const UiVertex& tr, const UiVertex& br, const UiVertex& bl);
  void useTexture(std::uint32_t texture);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<UiRun> runs_;
  bool levelZero_ = false;  // what quad() gives the runs it starts
};

}  // namespace pk
