// Named material textures are painted procedurally: known names give a full picture, unknown
// ones nothing (drawn untextured with a warning).
#include "platform/view/texture_library.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(TextureLibrary, PaintsKnownPatternsOnly) {
  constexpr int n = TextureLibrary::kSize;
  for (const char* name :
       {"flag_stripes", "flag_star", "flag_checker", "checker", "stripes", "wood"}) {
    const auto px = TextureLibrary::paint(name);
    ASSERT_EQ(px.size(), 4u * n * n) << name;
    for (std::size_t i = 3; i < px.size(); i += 4) ASSERT_EQ(px[i], 255) << name;  // opaque
  }
  EXPECT_TRUE(TextureLibrary::paint("no such texture").empty());
  EXPECT_TRUE(TextureLibrary::paint("").empty());
  // The star flag: gold in the middle, blue in the corners.
  const auto star = TextureLibrary::paint("flag_star");
  auto at = [&](int x, int y) { return &star[4u * static_cast<std::size_t>(y * n + x)]; };
  EXPECT_GT(at(n / 2, n / 2)[0], 200);  // red channel of gold
  EXPECT_LT(at(1, 1)[0], 80);
  EXPECT_GT(at(1, 1)[2], 180);  // blue
  // Rows are stored bottom first: the striped flag's red top band is the last row in memory.
  const auto stripes = TextureLibrary::paint("flag_stripes");
  auto rowStart = [&](int y) { return &stripes[4u * static_cast<std::size_t>(y * n)]; };
  EXPECT_GT(rowStart(n - 1)[0], 200);  // red
  EXPECT_LT(rowStart(n - 1)[2], 100);
  EXPECT_LT(rowStart(0)[0], 60);  // dark blue
  EXPECT_GT(rowStart(0)[2], 70);
}

}  // namespace
}  // namespace pk
