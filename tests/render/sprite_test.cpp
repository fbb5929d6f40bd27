/*
 * Checks the built-in sprites from two sides: the lookup between names and ids, and the pixels of
 * the sheet on which they are drawn. Id 0 stands for no sprite. The sheet is walked in the order
 * of spriteNames(), with one square cell for each name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite_art.h"
#include "platform/render/sprite_catalog.h"

namespace pk {
namespace {

TEST(SpriteCatalog, EveryIconTheGameUsesResolves) {
  std::set<SpriteId> ids;
  for (const char* name : {"coin", "lock", "star", "arrow_left", "arrow_right", "play", "gear",
                           "heart", "bolt", "check", "close", "home", "video", "gift"}) {
    const SpriteId id = spriteByName(name);
    EXPECT_NE(id, 0) << name;
    EXPECT_EQ(spriteName(id), name);
    ids.insert(id);
  }
  // Two names sharing an id would collapse in the set and leave 13. The number has to follow the
  // list of names above.
  EXPECT_EQ(ids.size(), 14u) << "names map to distinct sprites";
}

TEST(SpriteCatalog, UnknownNameIsZeroWithAWarning) {
  Log::setEcho(false);
  const auto cursor = Log::cursor();
  // Lookup is case sensitive: "coin" exists, "Coin" does not.
  EXPECT_EQ(spriteByName("Coin"), 0);
  const auto lines = Log::since(cursor);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("Coin"), std::string::npos);
  EXPECT_EQ(spriteName(0), "");
  EXPECT_EQ(spriteName(60000), "");
  Log::setEcho(true);
}

TEST(SpriteSheet, EachCellHoldsItsOwnVisibleIconInsideTheCell) {
  const SpriteSheet sheet = drawSpriteSheet(64);
  const auto names = spriteNames();
  ASSERT_EQ(sheet.rgba.size(), static_cast<std::size_t>(sheet.width) * sheet.height * 4);
  std::set<std::vector<std::uint8_t>> seen;
  for (std::size_t s = 0; s < names.size(); ++s) {
    // Cells run left to right, then down. With 8 columns, for example, sprite 10 would be in
    // column 2 of row 1.
    const int ox = static_cast<int>(s % sheet.columns) * sheet.cell,
              oy = static_cast<int>(s / sheet.columns) * sheet.cell;
    std::vector<std::uint8_t> alpha;
    int opaque = 0;
    for (int y = 0; y < sheet.cell; ++y)
      for (int x = 0; x < sheet.cell; ++x) {
        const std::uint8_t a =
            sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4 + 3];
        alpha.push_back(a);
        opaque += a > 200;
      }
    const int area = sheet.cell * sheet.cell;
    // For a 64 px cell this asks for more than 341 nearly opaque pixels out of 4096.
    EXPECT_GT(opaque, area / 12) << names[s] << " is too faint to read";
    // The outermost pixels stay clear so neighbouring cells never bleed into each other.
    auto at = [&](int x, int y) { return alpha[static_cast<std::size_t>(y) * sheet.cell + x]; };
    for (int i = 0; i < sheet.cell; ++i) {
      EXPECT_LT(at(i, 0), 40) << names[s];
      EXPECT_LT(at(0, i), 40) << names[s];
    }
    // Only alpha is compared, so two sprites with the same outline count as duplicates even if
    // their colours differ.
    EXPECT_TRUE(seen.insert(alpha).second) << names[s] << " duplicates another sprite";
  }
}

}  // namespace
}  // namespace pk
