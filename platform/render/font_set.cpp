/*
 * Loads a regular and a bold TrueType face through stb_truetype and answers layout questions from
 * them. The font's own units are scaled to the requested pixel size on each call, and no result is
 * cached. Text is decoded to code points, which become glyph indices, and kerning and bitmaps work
 * on those indices. A set exists only once both faces have parsed, so the other methods use them
 * unchecked.
 */
#include "platform/render/font_set.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace pk {

// `info` points into `data` instead of copying it, so the bytes must stay unchanged for as long as
// the face is used.
struct FontSet::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
// Must match the order of the paths in load().
std::size_t slot(FontWeight w) { return w == FontWeight::Bold ? 1 : 0; }
}  // namespace

// `i` must be inside the text. It moves on at least one byte whatever is found, so loops over a
// string end. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }  // cut short
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    // Only the lead byte is consumed, so decoding resumes at the byte that broke the sequence.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // A well-formed sequence is consumed whole even when its value is refused: C0 80 decodes to 0,
  // below 0x80, and yields a single U+FFFD.
  i += static_cast<std::size_t>(extra) + 1;
  // Overlong forms, surrogates and out-of-range values are not characters.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

int fontPixels(float size) {
  // Rounding NaN or infinity has no defined result. Infinity thus gives the smallest size, not the
  // largest.
  if (!std::isfinite(size)) return kMinFontPixels;
  return std::clamp(static_cast<int>(std::lround(size)), kMinFontPixels, kMaxFontPixels);
}

// Defined here because unique_ptr needs the complete Face to destroy it.
FontSet::FontSet() = default;
FontSet::~FontSet() = default;

std::unique_ptr<FontSet> FontSet::load(const std::string& regularPath,
                                       const std::string& boldPath) {
  std::unique_ptr<FontSet> set(new FontSet());
  const std::string* paths[2] = {&regularPath, &boldPath};
  for (int k = 0; k < 2; ++k) {
    auto face = std::make_unique<Face>();
    std::ifstream in(*paths[k], std::ios::binary);
    if (!in) {
      Log::error("font: cannot open " + *paths[k]);
      return nullptr;
    }
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file has no bytes to look at, so it takes the same failure path as an unrecognised
    // one.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      Log::error("font: not a usable TrueType file: " + *paths[k]);
      return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    set->faces_[k] = std::move(face);
  }
  return set;
}

// The scale makes ascent minus descent equal `pixels`. With 1900, -500 and a gap of 200 at 24
// pixels it is 0.01, giving 19, -5 and a line height of 26.
FontMetrics FontSet::metrics(FontWeight weight, int pixels) const {
  const Face& f = *faces_[slot(weight)];
  const float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixels));
  return {f.ascent * s, f.descent * s, (f.ascent - f.descent + f.lineGap) * s};
}

int FontSet::glyphIndex(FontWeight weight, char32_t cp) const {
  return stbtt_FindGlyphIndex(&faces_[slot(weight)]->info, static_cast<int>(cp));
}

float FontSet::kerning(FontWeight weight, int a, int b, int pixels) const {
  const Face& f = *faces_[slot(weight)];
  return stbtt_GetGlyphKernAdvance(&f.info, a, b) *
         stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixels));
}

GlyphBitmap FontSet::glyph(FontWeight weight, int g, int pixels,
                           std::vector<std::uint8_t>* out) const {
  const Face& f = *faces_[slot(weight)];
  const float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixels));
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&f.info, g, &adv, &lsb);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f.info, g, s, s, &x0, &y0, &x1, &y1);
  GlyphBitmap b;
  b.width = std::max(0, x1 - x0);
  b.height = std::max(0, y1 - y0);
  // The box is relative to the pen with y down, so y0 is negative for a glyph rising above the
  // baseline.
  b.offsetX = x0;
  b.offsetY = y0;
  b.advance = adv * s;
  if (out) {
    // A blank glyph such as a space leaves `out` empty but still has its advance.
    out->assign(static_cast<std::size_t>(b.width) * b.height, 0);
    if (b.width > 0 && b.height > 0)
      stbtt_MakeGlyphBitmap(&f.info, out->data(), b.width, b.height, b.width, s, s, g);
  }
  return b;
}

// Measures at the rounded pixel size, so 15.6 measures as 16. Empty text has zero width but the
// height of one line.
glm::vec2 FontSet::measure(std::string_view utf8, float size, FontWeight weight) const {
  const int px = fontPixels(size);
  const FontMetrics m = metrics(weight, px);
  const Face& f = *faces_[slot(weight)];
  const float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(px));
  float widest = 0.0f, line = 0.0f;
  int lines = 1, prev = -1;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = nextCodepoint(utf8, i);
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      // No kerning across a line break.
      prev = -1;
      ++lines;
      continue;
    }
    const int g = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, g, &adv, &lsb);
    if (prev >= 0) line += stbtt_GetGlyphKernAdvance(&f.info, prev, g) * s;
    line += adv * s;
    prev = g;
  }
  // The last line has no newline to close it, so it is compared here.
  widest = std::max(widest, line);
  // The line gap counts only between lines: three lines at 24 pixels with line height 26 make 24 +
  // 2 * 26 = 76.
  const float height = (m.ascent - m.descent) + static_cast<float>(lines - 1) * m.lineHeight;
  return {widest, height};
}

}  // namespace pk
