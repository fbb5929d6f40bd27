#pragma once
// The UI on top of the scene (internal to the renderer): the draw list batched into one vertex
// stream, drawn run by run with one program per shading mode, glyphs from the atlas and images
// from the sprite sheet or the game's textures.
#include <glm/vec2.hpp>
#include <memory>

#include "platform/render/gl_objects.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/ui_batcher.h"
#include "platform/render/ui_draw_list.h"

namespace pk {

class FontSet;
class PassTimer;
class TextureTable;
struct RenderStats;

class UiPass {
 public:
  // Programs, buffers, the glyph atlas and the sprite sheet drawn at `spriteCell` pixels a
  // sprite; false when a program does not build.
  bool init(const FontSet& fonts, int spriteCell);
  // Makes room in the glyph atlas for the frame when it filled up during the last one.
  void beginFrame() { atlas_->recycleIfFull(); }
  // The glyph cache, shared with the text standing in the world.
  GlyphAtlas& atlas() { return *atlas_; }
  void draw(const UiDrawList& ui, const TextureTable& textures, glm::ivec2 viewport,
            PassTimer& timer, RenderStats& stats);

 private:
  std::unique_ptr<GlyphAtlas> atlas_;
  GlProgram programs_[kUiModeCount];
  GLint uViewport_[kUiModeCount] = {};
  GlVertexArray vao_;
  GlBuffer vbo_;
  std::size_t capacity_ = 0;  // bytes of vbo_
  GlTexture spriteSheet_;
  GlSampler levelZero_;  // the sprite sheet's full-size level alone, filtered
  SpriteLayout sprites_;
  UiBatcher batcher_;
};

}  // namespace pk
