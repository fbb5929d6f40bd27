#pragma once
// Where the UI batcher gets glyph quads from (internal to the renderer). The GPU atlas
// implements it; a fake can stand in for it.
#include "platform/render/font_set.h"

namespace pk {

struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen on the baseline to the bitmap's top-left
  float advance = 0;
  int index = 0;  // glyph index in the font, for kerning
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Null when the glyph cannot be had (the atlas is full); the text goes on without it.
  virtual const AtlasGlyph* glyph(FontWeight weight, int pixels, char32_t codepoint) = 0;
  virtual FontMetrics metrics(FontWeight weight, int pixels) const = 0;
  virtual float kerning(FontWeight weight, int glyphA, int glyphB, int pixels) const = 0;
};

}  // namespace pk
