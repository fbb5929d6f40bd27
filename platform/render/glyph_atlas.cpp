/*
 * Rasterises glyphs into a CPU copy of the atlas, remembers where each one landed, and sends the
 * changed rows to the texture in one upload. A glyph looked up after the upload shows only once
 * the next one runs. When no room is left, new glyphs are refused until recycleIfFull empties the
 * atlas, which also ends the life of every glyph pointer handed out.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace pk {

namespace {
// Blank pixels between neighbours, so linear filtering at a glyph's edge does not pick up the next
// one.
constexpr int kPad = 1;
// Weight sits from bit 60, pixel size from bit 40 and the id below, so an id must stay under 40
// bits to keep keys distinct.
std::uint64_t glyphKey(FontWeight w, int px, std::uint64_t id) {
  return (static_cast<std::uint64_t>(w) << 60) | (static_cast<std::uint64_t>(px) << 40) | id;
}
}  // namespace

GlyphAtlas::GlyphAtlas(const FontSet& fonts)
    : fonts_(fonts), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  texture_ = t;
  cache_.reserve(2048);
  kerns_.reserve(4096);
  scratch_.reserve(256 * 256);
}

GlyphAtlas::~GlyphAtlas() {
  GLuint t = texture_;
  if (t) glDeleteTextures(1, &t);
}

const AtlasGlyph* GlyphAtlas::glyph(FontWeight weight, int px, char32_t cp) {
  const std::uint64_t key = glyphKey(weight, px, cp);
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  if (full_) return nullptr;

  AtlasGlyph g;
  g.index = fonts_.glyphIndex(weight, cp);
  const GlyphBitmap b = fonts_.glyph(weight, g.index, px, &scratch_);
  g.width = b.width;
  g.height = b.height;
  g.offsetX = b.offsetX;
  g.offsetY = b.offsetY;
  g.advance = b.advance;
  // An empty bitmap, such as a space, takes no room but is still cached for its advance.
  if (b.width > 0 && b.height > 0) {
    // At x 2040 a glyph 10 wide would need 2051 of 2048, so it opens a new shelf below the tallest
    // glyph of this one.
    if (shelfX_ + b.width + kPad > kSize) {  // next shelf
      shelfY_ += shelfHeight_ + kPad;
      shelfX_ = kPad;
      shelfHeight_ = 0;
    }
    if (b.width + 2 * kPad > kSize || shelfY_ + b.height + kPad > kSize) {
      full_ = true;
      if (!warnedFull_)
        Log::warning("glyph atlas is full; text may be missing until the next frame");
      warnedFull_ = true;
      // Not cached, so the glyph is tried again once the atlas has been recycled.
      return nullptr;
    }
    for (int y = 0; y < b.height; ++y)
      std::copy_n(&scratch_[static_cast<std::size_t>(y) * b.width], b.width,
                  &pixels_[static_cast<std::size_t>(shelfY_ + y) * kSize + shelfX_]);
    const float inv = 1.0f / static_cast<float>(kSize);
    g.u0 = static_cast<float>(shelfX_) * inv;
    g.v0 = static_cast<float>(shelfY_) * inv;
    g.u1 = static_cast<float>(shelfX_ + b.width) * inv;
    g.v1 = static_cast<float>(shelfY_ + b.height) * inv;
    dirtyTop_ = std::min(dirtyTop_, shelfY_);
    dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + b.height);
    shelfX_ += b.width + kPad;
    shelfHeight_ = std::max(shelfHeight_, b.height);
  }
  // The map's elements stay put when it grows, so earlier pointers remain good.
  return &cache_.emplace(key, g).first->second;
}

float GlyphAtlas::kerning(FontWeight weight, int a, int b, int px) const {
  // Kerning lookups walk font tables; remember each pair once.
  const std::uint64_t key =
      glyphKey(weight, px, (static_cast<std::uint64_t>(a) << 20) ^ static_cast<std::uint64_t>(b));
  if (auto it = kerns_.find(key); it != kerns_.end()) return it->second;
  const float k = fonts_.kerning(weight, a, b, px);
  kerns_.emplace(key, k);
  return k;
}

void GlyphAtlas::upload() {
  if (dirtyTop_ >= dirtyBottom_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_, GL_RED,
                  GL_UNSIGNED_BYTE, &pixels_[static_cast<std::size_t>(dirtyTop_) * kSize]);
  // An inverted range means nothing is dirty, and the next glyph's min and max replace both ends.
  dirtyTop_ = kSize;
  dirtyBottom_ = 0;
}

void GlyphAtlas::recycleIfFull() {
  if (!full_) return;
  // Kerning is kept, as it does not depend on where glyphs lie.
  cache_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = kPad;
  shelfHeight_ = 0;
  // Marks every row, so the next upload also wipes the old glyphs from the texture.
  dirtyTop_ = 0;
  dirtyBottom_ = kSize;
  full_ = false;
}

}  // namespace pk
