// The effect passes' quads, without GL: particles and world texts stand on the camera's own
// plane (facing it from any side), centred on their places and sized in world units; what is
// behind the camera or too small to read is left out.
#include "platform/render/billboard_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

namespace pk {
namespace {

// Every glyph is a box `pixels` tall on the baseline, as wide as its advance; space is empty.
class BoxGlyphs final : public GlyphSource {
 public:
  const AtlasGlyph* glyph(FontWeight, int pixels, char32_t cp) override {
    auto [it, added] = cache_.try_emplace(static_cast<std::uint64_t>(pixels) << 32 | cp);
    if (added) {
      AtlasGlyph& g = it->second;
      g.width = cp == U' ' ? 0 : pixels / 2;
      g.height = cp == U' ' ? 0 : pixels;
      g.offsetY = -pixels;
      g.advance = static_cast<float>(pixels) / 2.0f;
      g.u1 = g.v1 = 0.25f;
      g.index = static_cast<int>(cp);
    }
    sizes.push_back(pixels);
    return &it->second;
  }
  FontMetrics metrics(FontWeight, int pixels) const override {
    const float p = static_cast<float>(pixels);
    return {p, 0.0f, p};
  }
  float kerning(FontWeight, int, int, int) const override { return 0.0f; }
  std::vector<int> sizes;

 private:
  std::unordered_map<std::uint64_t, AtlasGlyph> cache_;
};

Camera cameraAt(glm::vec3 eye, glm::vec3 target) {
  Camera c;
  c.position = eye;
  c.rotation = glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0));
  return c;
}

struct Extent {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};
Extent extentOf(const std::vector<BillboardVertex>& v, std::size_t first, std::size_t count) {
  Extent e;
  for (std::size_t i = first; i < first + count; ++i) {
    e.lo = glm::min(e.lo, v[i].position);
    e.hi = glm::max(e.hi, v[i].position);
  }
  return e;
}

constexpr float kPixelsAtOne = 600.0f;

TEST(BillboardBatcher, ParticlesFaceTheCameraFromEverySide) {
  const glm::vec3 place(1, 2, 3);
  const glm::vec3 eyes[] = {{1, 2, 13}, {-9, 2, 3}, {1, 12, 4}, {8, 9, -4}};
  for (const glm::vec3& eye : eyes) {
    SceneDrawList s;
    s.addParticle(place, 0.4f, {1, 0.5f, 0, 0.5f});
    const Camera cam = cameraAt(eye, place);
    const BillboardViewer v = BillboardViewer::of(cam, kPixelsAtOne);
    BillboardBatcher b;
    b.buildParticles(s, v);
    ASSERT_EQ(b.vertices().size(), 6u);
    glm::vec3 centre(0.0f);
    for (const BillboardVertex& q : b.vertices()) {
      // On the plane through the particle square to the view direction, within its half-diagonal.
      EXPECT_NEAR(glm::dot(q.position - place, v.forward), 0.0f, 1e-5f);
      EXPECT_NEAR(glm::length(q.position - place), 0.2f * std::sqrt(2.0f), 1e-5f);
      centre += q.position;
      EXPECT_EQ(q.color[1], 128);
      EXPECT_EQ(q.color[3], 128);
    }
    EXPECT_NEAR(glm::length(centre / 6.0f - place), 0.0f, 1e-5f);
  }
}

TEST(BillboardBatcher, LeavesOutWhatCannotShow) {
  const Camera cam = cameraAt({0, 0, 0}, {0, 0, -1});
  const BillboardViewer v = BillboardViewer::of(cam, kPixelsAtOne);
  SceneDrawList s;
  s.addParticle({0, 0, -5}, 0.1f, {1, 1, 1, 1});
  s.addParticle({0, 0, 5}, 0.1f, {1, 1, 1, 1});   // behind the camera
  s.addParticle({0, 0, -5}, 0.1f, {1, 1, 1, 0});  // faded out
  s.addText({0, 0, -5}, "50", 0.5f, {1, 1, 1, 1}, true);
  s.addText({0, 0, 5}, "50", 0.5f, {1, 1, 1, 1}, true);      // behind
  s.addText({0, 0, -5000}, "50", 0.5f, {1, 1, 1, 1}, true);  // a speck
  s.addText({0, 0, -5}, "", 0.5f, {1, 1, 1, 1}, true);       // nothing to say
  BillboardBatcher b;
  b.buildParticles(s, v);
  EXPECT_EQ(b.items(), 1);
  BoxGlyphs glyphs;
  b.buildTexts(s, v, glyphs);
  EXPECT_EQ(b.items(), 1);
}

TEST(BillboardBatcher, TextIsCentredOnItsPlaceAtItsWorldSize) {
  struct Case {
    const char* text;
    float size;
    float distance;
  };
  const Case cases[] = {{"50", 0.5f, 5.0f}, {"+100", 1.0f, 12.0f}, {"30", 0.3f, 40.0f}};
  for (const Case& c : cases) {
    const glm::vec3 place(2, 1, -3);
    const Camera cam = cameraAt(place + glm::vec3(0, 0, c.distance), place);
    const BillboardViewer v = BillboardViewer::of(cam, kPixelsAtOne);
    SceneDrawList s;
    s.addText(place, c.text, c.size, {1, 0.8f, 0.2f, 1}, true);
    BoxGlyphs glyphs;
    BillboardBatcher b;
    b.buildTexts(s, v, glyphs);
    const std::size_t n = b.vertices().size();
    ASSERT_EQ(n % 12, 0u) << c.text;
    // The second half is the text itself (the first its dark copy beneath).
    const Extent e = extentOf(b.vertices(), n / 2, n / 2);
    const float letters = static_cast<float>(std::string_view(c.text).size());
    EXPECT_NEAR(e.hi.y - e.lo.y, c.size, 1e-4f) << c.text;
    EXPECT_NEAR(e.hi.x - e.lo.x, c.size * 0.5f * letters, 1e-4f) << c.text;
    EXPECT_NEAR((e.lo.x + e.hi.x) * 0.5f, place.x, 1e-4f) << c.text;
    EXPECT_NEAR((e.lo.y + e.hi.y) * 0.5f, place.y, 1e-4f) << c.text;
    EXPECT_NEAR(e.lo.z, place.z, 1e-4f);
    EXPECT_NEAR(e.hi.z, place.z, 1e-4f);
    // Glyphs come in a pixel size near what the text shows.
    const float onScreen = c.size * kPixelsAtOne / c.distance;
    ASSERT_FALSE(glyphs.sizes.empty());
    EXPECT_GE(static_cast<float>(glyphs.sizes.front()), std::min(onScreen, 128.0f)) << c.text;
    EXPECT_LT(static_cast<float>(glyphs.sizes.front()), std::max(onScreen * 1.35f, 8.5f)) << c.text;
  }
}

TEST(BillboardBatcher, GlyphSizesComeFromAFewSteps) {
  struct Case {
    float onScreen;
    int pixels;
  };
  const Case cases[] = {{1.0f, 8},   {8.0f, 8},     {8.1f, 10},   {17.0f, 20},
                        {33.0f, 40}, {127.0f, 128}, {400.0f, 128}};
  for (const Case& c : cases)
    EXPECT_EQ(BillboardBatcher::glyphPixels(c.onScreen), c.pixels) << c.onScreen;
}

}  // namespace
}  // namespace pk
