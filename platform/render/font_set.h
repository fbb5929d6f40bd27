#pragma once
// The game's one font in its two weights: metrics, text measurement and glyph bitmaps, on the CPU
// only (the renderer keeps the GPU atlas). Usable headless for layout.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ui_draw_list.h"

namespace pk {

inline constexpr const char* kDefaultRegularFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Decodes one UTF-8 sequence at `i` and advances past it; malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& i);

// Pixel sizes are rounded to whole pixels and kept within these bounds.
inline constexpr int kMinFontPixels = 6;
inline constexpr int kMaxFontPixels = 256;
int fontPixels(float size);

struct FontMetrics {
  float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
};

struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen position on the baseline to the top-left
  float advance = 0;
};

class FontSet {
 public:
  // Null, with an error logged, when a font file cannot be read or parsed.
  static std::unique_ptr<FontSet> load(const std::string& regularPath, const std::string& boldPath);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  FontMetrics metrics(FontWeight weight, int pixels) const;
  int glyphIndex(FontWeight weight, char32_t codepoint) const;  // 0 = missing glyph box
  float kerning(FontWeight weight, int glyphA, int glyphB, int pixels) const;
  // Box and advance of a glyph; with `out`, also renders its 8-bit coverage (stride = width).
  GlyphBitmap glyph(FontWeight weight, int glyph, int pixels, std::vector<std::uint8_t>* out) const;

  // Width of the widest line and height of all lines ('\n' separates lines).
  glm::vec2 measure(std::string_view utf8, float size,
                    FontWeight weight = FontWeight::Regular) const;

 private:
  FontSet();
  struct Face;
  std::unique_ptr<Face> faces_[2];
};

}  // namespace pk
