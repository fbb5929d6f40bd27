/*
 * Covers text handling below the renderer: decoding UTF-8, loading font files, measuring strings,
 * rasterising glyphs and limiting font sizes. Tests that need real fonts share a fixture that
 * loads the default pair and skips when it is missing, while the others run anywhere.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/font_set.h"

namespace pk {
namespace {

TEST(Utf8, DecodesAndRejectsMalformedSequences) {
  // Bytes of a sequence cut short are replaced one by one, so two leftover bytes give two U+FFFD.
  // A complete but forbidden sequence (overlong, surrogate, too large) gives a single one, and a
  // valid character after a bad byte is kept.
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"ascii", "Ab", U"Ab"},
      {"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
      {"three bytes",
       "\xE2\x82\xAC"
       "5",
       U"\u20AC5"},
      {"four bytes", "\xF0\x9F\x8F\x83", U"\U0001F3C3"},
      {"cut short", "a\xE2\x82", U"a\uFFFD\uFFFD"},
      {"bad continuation", "\xC3(", U"\uFFFD("},
      {"stray continuation", "\x80z", U"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    std::u32string got;
    // nextCodepoint moves i itself, so the loop has no step of its own. It must advance on
    // malformed input too, or the loop would never end.
    for (std::size_t i = 0; i < c.bytes.size();) got += nextCodepoint(c.bytes, i);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(FontSet, MissingOrBogusFileFailsWithAnError) {
  Log::setEcho(false);
  for (const char* path : {"/nonexistent/font.ttf", "/etc/hostname"}) {
    const auto cursor = Log::cursor();
    EXPECT_EQ(FontSet::load(path, kDefaultBoldFont), nullptr) << path;
    const auto lines = Log::since(cursor);
    ASSERT_FALSE(lines.empty()) << path;
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    EXPECT_NE(lines.back().text.find(path), std::string::npos);
  }
  Log::setEcho(true);
}

class FontSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts_ = FontSet::load(kDefaultRegularFont, kDefaultBoldFont);
    // Skipping in SetUp keeps the test body from running, so tests can use fonts_ without a null
    // check.
    if (!fonts_) GTEST_SKIP() << "the game's font files are not installed";
  }
  std::unique_ptr<FontSet> fonts_;
};

TEST_F(FontSetTest, MeasureGrowsWithTextSizeAndLines) {
  const glm::vec2 one = fonts_->measure("Play", 40);
  EXPECT_GT(one.x, 40.0f);
  // At size 40 this accepts heights from 36 to 56 px.
  EXPECT_NEAR(one.y, 40.0f * 1.15f, 40.0f * 0.25f) << "about one line high";
  EXPECT_GT(fonts_->measure("Play Play", 40).x, one.x * 1.9f);
  EXPECT_NEAR(fonts_->measure("Play", 80).x, one.x * 2.0f, 3.0f);
  EXPECT_GT(fonts_->measure("Play", 40, FontWeight::Bold).x, one.x) << "bold is wider";
  const glm::vec2 two = fonts_->measure("Play\nLonger line", 40);
  EXPECT_GT(two.y, one.y * 1.8f);
  EXPECT_FLOAT_EQ(two.x, fonts_->measure("Longer line", 40).x) << "widest line wins";
  EXPECT_FLOAT_EQ(fonts_->measure("", 40).x, 0.0f);
}

TEST_F(FontSetTest, GlyphsRasteriseWithCoverage) {
  std::vector<std::uint8_t> px;
  const GlyphBitmap b =
      fonts_->glyph(FontWeight::Regular, fonts_->glyphIndex(FontWeight::Regular, U'W'), 32, &px);
  ASSERT_GT(b.width, 10);
  ASSERT_GT(b.height, 10);
  EXPECT_LT(b.offsetY, 0) << "W sits above the baseline";
  int inked = 0;
  for (std::uint8_t v : px) inked += v > 128;
  EXPECT_GT(inked, b.width * b.height / 8);
  const GlyphBitmap space =
      fonts_->glyph(FontWeight::Regular, fonts_->glyphIndex(FontWeight::Regular, U' '), 32, &px);
  // A space has no pixels but must still move the pen, or words would run together.
  EXPECT_EQ(space.width * space.height, 0);
  EXPECT_GT(space.advance, 0.0f);
}

TEST(FontPixels, SizesAreRoundedAndBounded) {
  EXPECT_EQ(fontPixels(23.6f), 24);
  EXPECT_EQ(fontPixels(0.0f), kMinFontPixels);
  EXPECT_EQ(fontPixels(1e6f), kMaxFontPixels);
  // NaN compares false with everything, so it can slip through a plain clamp. It has to end up at
  // the minimum.
  EXPECT_EQ(fontPixels(std::numeric_limits<float>::quiet_NaN()), kMinFontPixels);
}

}  // namespace
}  // namespace pk
