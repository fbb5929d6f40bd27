/*
 * Turns UI draw lists into vertices, batches and runs without a GPU and checks the numbers. The
 * fixture's build() passes the list, a fake glyph source, a sheet layout and a texture table to
 * the batcher, whose output the tests then read. A quad is six vertices, so 18 vertices mean three
 * quads and vertex 6 starts the second. The list keeps its items between builds, so a test that
 * builds again for a new case resets it first.
 */
#include "platform/render/ui_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pk {
namespace {

// Every glyph is a 10x10 box sitting on the baseline with a 10 px advance; space is empty.
class BoxGlyphs final : public GlyphSource {
 public:
  // Weight and size are ignored, so the cache is keyed by character alone. The returned pointers
  // stay valid as more glyphs are added, because unordered_map does not move its elements when it
  // grows.
  const AtlasGlyph* glyph(FontWeight, int, char32_t cp) override {
    auto [it, added] = cache_.try_emplace(cp);
    if (added) {
      AtlasGlyph& g = it->second;
      g.width = g.height = cp == U' ' ? 0 : 10;
      g.offsetY = -10;
      g.advance = 10;
      // The image spans only half of the atlas in each direction, so texture coordinates of a cut
      // glyph can be told apart from plain 0 to 1 fractions.
      g.u0 = 0.0f, g.v0 = 0.0f, g.u1 = 0.5f, g.v1 = 0.5f;
      g.index = static_cast<int>(cp);
    }
    return &it->second;
  }
  FontMetrics metrics(FontWeight, int) const override { return {10.0f, 0.0f, 12.0f}; }
  float kerning(FontWeight, int, int, int) const override { return 0.0f; }

 private:
  std::unordered_map<char32_t, AtlasGlyph> cache_;
};

struct Box {
  // Starts inside out so that the first vertex sets all four sides.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box bounds(const std::vector<UiVertex>& v, std::size_t first, std::size_t count) {
  Box b;
  for (std::size_t i = first; i < first + count; ++i) {
    b.x0 = std::min(b.x0, v[i].x);
    b.y0 = std::min(b.y0, v[i].y);
    b.x1 = std::max(b.x1, v[i].x);
    b.y1 = std::max(b.y1, v[i].y);
  }
  return b;
}

class UiBatcherTest : public ::testing::Test {
 protected:
  void build() { batcher.build(list, glyphs, sprites, textures); }
  UiDrawList list;
  BoxGlyphs glyphs;
  // Sheet texture 77 with 64-texel cells: 384x192 texels hold 6 columns and 3 rows, so 18 cells in
  // all.
  SpriteLayout sprites{77, 64, 6, 384, 192};
  // Texture id n is found at index n - 1, because id 0 is kept for the sprite sheet. Id 1 gives
  // 501 and id 3 gives 503.
  std::vector<std::uint32_t> textures{501, 0, 503};  // id 2 was destroyed
  UiBatcher batcher;
};

TEST_F(UiBatcherTest, TextIsAlignedInsideItsRect) {
  // "abc" is 30 px wide in a rectangle from x 100 to 300. Centred it starts at 100 + 85 = 185, and
  // right-aligned at 300 - 30 = 270.
  struct Case {
    TextAlign align;
    float x0;
  } cases[] = {{TextAlign::Left, 100},
               {TextAlign::Center, 100 + (200 - 30) / 2.0f},
               {TextAlign::Right, 270}};
  for (const Case& c : cases) {
    list.clear();
    TextStyle st;
    st.align = c.align;
    list.text({100, 50, 200, 40}, "abc", st);
    build();
    ASSERT_EQ(batcher.vertices().size(), 18u);
    const Box b = bounds(batcher.vertices(), 0, 18);
    // The tolerance of about half a pixel allows for a start snapped to whole pixels.
    EXPECT_NEAR(b.x0, std::round(c.x0), 0.51f) << static_cast<int>(c.align);
    EXPECT_NEAR(b.x1 - b.x0, 30.0f, 0.51f);
    // Vertically centred: a 10 px tall line in a 40 px rect starts 15 px down.
    EXPECT_FLOAT_EQ(b.y0, 65.0f);
  }
}

TEST_F(UiBatcherTest, ClippedTextStaysInsideItsRectWithMatchingTexCoords) {
  TextStyle st;
  st.align = TextAlign::Left;
  // Glyphs a and b fit whole, c spans 20 to 30 and is cut at 25, and d would start at 30, past the
  // edge.
  list.text({0, 0, 25, 10}, "abcd", st);  // two and a half glyphs fit
  build();
  const auto& v = batcher.vertices();
  ASSERT_EQ(v.size(), 18u) << "the fourth glyph is dropped entirely";
  const Box b = bounds(v, 0, v.size());
  EXPECT_FLOAT_EQ(b.x1, 25.0f);
  // The cut glyph keeps the left half of its image.
  const UiVertex& cutRight =
      *std::max_element(v.begin(), v.end(), [](auto& a, auto& c) { return a.x < c.x; });
  // The full glyph ends at u 0.5. Half of its width is left, so its right edge must sample at
  // 0.25; an unchanged 0.5 would squeeze the letter instead of cutting it.
  EXPECT_FLOAT_EQ(cutRight.u, 0.25f);

  list.clear();
  st.clip = false;
  list.text({0, 0, 25, 10}, "abcd", st);
  build();
  EXPECT_EQ(batcher.vertices().size(), 24u);
}

TEST_F(UiBatcherTest, NewlinesStartLowerLinesAndSpacesDrawNothing) {
  TextStyle st;
  st.align = TextAlign::Left;
  st.clip = false;
  list.text({0, 0, 100, 100}, "a b\nc", st);
  build();
  const auto& v = batcher.vertices();
  // Three quads for a, b and c, as the space and the newline add none. They start at vertices 0, 6
  // and 12.
  ASSERT_EQ(v.size(), 18u);
  EXPECT_FLOAT_EQ(v[12].x, 0.0f) << "second line starts at the left again";
  EXPECT_FLOAT_EQ(v[12].y - v[0].y, 12.0f) << "one line height lower";
  EXPECT_FLOAT_EQ(v[6].x, 20.0f) << "the space still advances";
}

TEST_F(UiBatcherTest, BatchesBreakOnlyWhenTheImageTextureChanges) {
  const SpriteId star = 3;
  list.image({0, 0, 10, 10}, {0, star, glm::vec4(1)});
  list.rect({0, 0, 10, 10}, {});
  list.text({0, 0, 50, 20}, "x", {});
  list.image({0, 0, 10, 10}, {0, star, glm::vec4(1)});
  list.image({0, 0, 10, 10}, {1, 0, glm::vec4(1)});
  list.image({0, 0, 10, 10}, {3, 0, glm::vec4(1)});
  list.spinner({0, 0, 10, 10}, glm::vec4(1), 0.0f);
  build();
  const auto& b = batcher.batches();
  // Seven items give three batches. The rectangle, the text and the spinner need no image texture,
  // so they join whatever batch is open; only the moves from 77 to 501 and from 501 to 503 start a
  // new one.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].imageTexture, 77u);
  EXPECT_EQ(b[1].imageTexture, 501u);
  EXPECT_EQ(b[2].imageTexture, 503u) << "shapes after an image join its batch";
  std::uint32_t total = 0;
  // The batches must cover the vertex buffer in order, without gaps or overlaps.
  for (const UiBatch& x : b) {
    EXPECT_EQ(x.firstVertex, total);
    total += x.vertexCount;
  }
  EXPECT_EQ(total, batcher.vertices().size());
}

// Sheet sprites (64-texel cells here) drawn at two thirds of their size or larger sample the
// full-size level alone; smaller ones, and images whose size is not known, blend levels.
TEST_F(UiBatcherTest, OnlySpritesDrawnNearTheirSizeOrLargerSampleTheFullSizeLevelAlone) {
  // Two thirds of 64 is about 42.7, so 43 passes and 40 does not. The 100x20 case passes although
  // its height is well below that, and its fill of 0.1 does not count against it: the whole
  // rectangle is judged, not the filled part.
  struct Case {
    Rect rect;
    ImageStyle style;
    bool levelZero;
  } cases[] = {
      {{0, 0, 64, 64}, {0, 3, glm::vec4(1)}, true},
      {{0, 0, 200, 120}, {0, 3, glm::vec4(1)}, true},
      {{0, 0, 43, 43}, {0, 3, glm::vec4(1)}, true},
      {{0, 0, 40, 40}, {0, 3, glm::vec4(1)}, false},
      {{0, 0, 16, 16}, {0, 3, glm::vec4(1), FillMethod::Radial, 0.5f}, false},
      {{0, 0, 100, 20}, {0, 3, glm::vec4(1), FillMethod::Horizontal, 0.1f}, true},
      {{0, 0, 300, 300}, {1, 0, glm::vec4(1)}, false},
  };
  for (const Case& c : cases) {
    list = UiDrawList();
    list.image(c.rect, c.style);
    build();
    ASSERT_EQ(batcher.runs().size(), 1u);
    EXPECT_EQ(batcher.runs()[0].levelZero, c.levelZero) << c.rect.w << " x " << c.rect.h;
  }
  // Side by side, sprites sampled apart are drawn apart.
  list = UiDrawList();
  list.image({0, 0, 64, 64}, {0, 3, glm::vec4(1)});
  list.image({0, 0, 16, 16}, {0, 3, glm::vec4(1)});
  list.image({0, 0, 64, 64}, {0, 4, glm::vec4(1)});
  build();
  // All three share the sheet texture, yet the first and third cannot be merged around the second
  // without changing the drawing order.
  ASSERT_EQ(batcher.runs().size(), 3u);
  EXPECT_TRUE(batcher.runs()[0].levelZero);
  EXPECT_FALSE(batcher.runs()[1].levelZero);
  EXPECT_TRUE(batcher.runs()[2].levelZero);
}

// Id 2 has a zero entry in the table, id 9 is past its end, sprite 40 is past the sheet's 18
// cells, and a fill of 0 leaves no area.
TEST_F(UiBatcherTest, ImagesThatCannotBeShownDrawNothing) {
  list.image({0, 0, 10, 10}, {2, 0, glm::vec4(1)});   // destroyed texture
  list.image({0, 0, 10, 10}, {9, 0, glm::vec4(1)});   // never made
  list.image({0, 0, 10, 10}, {0, 0, glm::vec4(1)});   // no sprite
  list.image({0, 0, 10, 10}, {0, 40, glm::vec4(1)});  // beyond the sheet
  list.image({0, 0, 10, 10}, {0, 1, glm::vec4(1), FillMethod::Radial, 0.0f});
  build();
  EXPECT_TRUE(batcher.vertices().empty());
}

TEST_F(UiBatcherTest, HorizontalFillShrinksTheQuadAndItsTexCoords) {
  // A quarter of 100 px is 25, so the quad ends at x 35. The texture is cut at u 0.25 as well, so
  // the picture is uncovered bit by bit rather than squeezed.
  list.image({10, 0, 100, 20}, {1, 0, glm::vec4(1), FillMethod::Horizontal, 0.25f});
  build();
  const Box b = bounds(batcher.vertices(), 0, 6);
  EXPECT_FLOAT_EQ(b.x0, 10.0f);
  EXPECT_FLOAT_EQ(b.x1, 35.0f);
  float maxU = 0;
  for (const UiVertex& v : batcher.vertices()) maxU = std::max(maxU, v.u);
  EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST_F(UiBatcherTest, ShadowsDrawUnderTheirRect) {
  RectStyle st;
  st.color = glm::vec4(1, 0, 0, 1);
  st.radius = 500;  // clamped to a pill
  st.shadow = {{0, 5}, 8, glm::vec4(0, 0, 0, 0.5f)};
  list.rect({0, 0, 100, 40}, st);
  build();
  const auto& v = batcher.vertices();
  // Two quads: vertices 0 to 5 are the black shadow, 6 to 11 the red rectangle. Later quads cover
  // earlier ones, so the order matters.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].color[0], 0) << "shadow first";
  EXPECT_EQ(v[6].color[0], 255);
  // The rectangle is 40 px high, so the radius of 500 is cut to 20.
  EXPECT_FLOAT_EQ(v[6].p1[0], 20.0f) << "radius limited to half the height";
  EXPECT_GT(bounds(v, 0, 6).y1, bounds(v, 6, 6).y1) << "shadow reaches further down";
}

}  // namespace
}  // namespace pk
