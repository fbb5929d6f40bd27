#pragma once
// GPU glyph cache (internal to the renderer): glyphs are rasterised on first use at each pixel
// size into one single-channel texture, packed in shelves, and uploaded before the UI draws.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/glyph_source.h"

namespace pk {

class GlyphAtlas final : public GlyphSource {
 public:
  static constexpr int kSize = 2048;

  explicit GlyphAtlas(const FontSet& fonts);
  ~GlyphAtlas() override;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  bool valid() const { return texture_ != 0; }
  std::uint32_t texture() const { return texture_; }

  const AtlasGlyph* glyph(FontWeight weight, int pixels, char32_t codepoint) override;
  FontMetrics metrics(FontWeight weight, int pixels) const override {
    return fonts_.metrics(weight, pixels);
  }
  float kerning(FontWeight weight, int a, int b, int pixels) const override;

  // Sends newly rasterised rows to the GPU. Call after batching, before drawing.
  void upload();
  // Forgets every glyph when the atlas filled up during the last frame (sizes in use change).
  void recycleIfFull();
  std::size_t cachedGlyphs() const { return cache_.size(); }

 private:
  const FontSet& fonts_;
  std::uint32_t texture_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> scratch_;
  std::unordered_map<std::uint64_t, AtlasGlyph> cache_;
  mutable std::unordered_map<std::uint64_t, float> kerns_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyTop_ = kSize, dirtyBottom_ = 0;
  bool full_ = false;
  bool warnedFull_ = false;
};

}  // namespace pk
