#include "platform/core/active_list.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pk {
namespace {

struct Listed {
  std::int32_t activeSlot = -1;
};

// Something with static storage that leaves the list in its destructor, as a game kept alive to
// the end of the process does when its components are disabled at exit.
struct LeavesAtExit {
  Listed item;
  ~LeavesAtExit() { ActiveList<Listed>::remove(item.activeSlot, &Listed::activeSlot); }
};

void joinThenExit() {
  static LeavesAtExit holder;  // constructed before the list's first use, so destroyed after it
  ActiveList<Listed>::add(&holder.item, holder.item.activeSlot);
  std::exit(ActiveList<Listed>::items().size() == 1 ? 0 : 2);
}

TEST(ActiveListTest, LeavingAfterStaticDestructionIsSafe) {
  EXPECT_EXIT(joinThenExit(), testing::ExitedWithCode(0), "");
}

TEST(ActiveListTest, RemovalSwapsTheLastIntoTheFreedSlot) {
  Listed a, b, c;
  ActiveList<Listed>::add(&a, a.activeSlot);
  ActiveList<Listed>::add(&b, b.activeSlot);
  ActiveList<Listed>::add(&c, c.activeSlot);
  ActiveList<Listed>::add(&a, a.activeSlot);  // already listed: no second entry
  const auto base = static_cast<std::size_t>(a.activeSlot);
  ActiveList<Listed>::remove(a.activeSlot, &Listed::activeSlot);
  EXPECT_EQ(a.activeSlot, -1);
  EXPECT_EQ(ActiveList<Listed>::items()[base], &c);
  EXPECT_EQ(static_cast<std::size_t>(c.activeSlot), base);
  ActiveList<Listed>::remove(a.activeSlot, &Listed::activeSlot);  // not listed: nothing happens
  ActiveList<Listed>::remove(b.activeSlot, &Listed::activeSlot);
  ActiveList<Listed>::remove(c.activeSlot, &Listed::activeSlot);
  EXPECT_TRUE(ActiveList<Listed>::items().empty());
}

}  // namespace
}  // namespace pk
