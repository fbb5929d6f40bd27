// The views' name-to-id cache: what a frame drew the same way as the last costs no lookup, and a
// renamed or reordered element never keeps a stale id.
#include "platform/view/resolved_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pk {
namespace {

class ResolvedNamesTest : public ::testing::Test {
 protected:
  // One frame over the named elements, in order: the ids found, counting the lookups made.
  std::vector<std::uint32_t> frame(const std::vector<std::string>& names) {
    cache.restart();
    std::vector<std::uint32_t> ids;
    for (const std::string& name : names)
      ids.push_back(cache.get(name, [&](const std::string& n) {
        ++lookups;
        return table.at(n);
      }));
    return ids;
  }
  using Ids = std::vector<std::uint32_t>;
  ResolvedNames cache;
  std::map<std::string, std::uint32_t> table{{"coin", 1}, {"star", 2}, {"flag", 3}};
  int lookups = 0;
};

TEST_F(ResolvedNamesTest, SteadyFramesLookEachNameUpOnce) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frame({"coin", "star"}), (Ids{1, 2}));
  EXPECT_EQ(lookups, 2);
}

TEST_F(ResolvedNamesTest, RenamedAndReorderedElementsGetTheirOwnIds) {
  frame({"coin", "star"});
  EXPECT_EQ(frame({"flag", "star"}), (Ids{3, 2})) << "renamed";
  EXPECT_EQ(frame({"star", "flag"}), (Ids{2, 3})) << "reordered";
  EXPECT_EQ(frame({"star"}), (Ids{2})) << "fewer elements";
  EXPECT_EQ(frame({"star", "coin", "coin"}), (Ids{2, 1, 1})) << "more elements than ever before";
  lookups = 0;
  EXPECT_EQ(frame({"star", "coin", "coin"}), (Ids{2, 1, 1}));
  EXPECT_EQ(lookups, 0) << "settled again";
}

}  // namespace
}  // namespace pk
