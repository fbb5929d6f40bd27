// The two containers under handles, routines and delayed calls: a released slot never answers
// to an old id, and due entries come out in due order with ties in push order.
#include "platform/core/slot_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/due_heap.h"

namespace pk {
namespace {

TEST(SlotPool, ReleasedSlotsAreReusedUnderANewGeneration) {
  SlotPool<int> pool;
  const std::uint32_t a = pool.acquire();
  const std::uint32_t b = pool.acquire();
  EXPECT_NE(a, 0u) << "index 0 means none and is never issued";
  EXPECT_NE(a, b);
  const std::uint32_t oldGeneration = pool.generation(a);
  pool[a] = 7;
  pool.release(a);
  EXPECT_FALSE(pool.current(a, oldGeneration));
  EXPECT_EQ(pool.liveCount(), 1u);

  const std::uint32_t again = pool.acquire();
  EXPECT_EQ(again, a) << "the freed slot is taken before the pool grows";
  EXPECT_FALSE(pool.current(again, oldGeneration)) << "an old id must not see the new occupant";
  EXPECT_TRUE(pool.current(again, pool.generation(again)));
  EXPECT_EQ(pool.end(), 3u);
  EXPECT_FALSE(pool.current(0, pool.generation(0)));
  EXPECT_FALSE(pool.current(99, 1)) << "an index never issued is not current";
}

TEST(DueHeap, DueOrderWithTiesInPushOrder) {
  DueHeap<std::string> heap;
  heap.push(2.0, "late");
  heap.push(1.0, "first tie");
  heap.push(1.0, "second tie");
  heap.push(0.5, "early");
  EXPECT_FALSE(heap.hasDue(0.4));
  std::vector<std::string> fired;
  std::vector<DueHeap<std::string>::Entry> held;
  while (heap.hasDue(1.0)) {
    auto e = heap.pop();
    if (e.payload == "first tie" && held.empty()) {
      held.push_back(e);  // put back below: it keeps its place ahead of "second tie"
      continue;
    }
    fired.push_back(e.payload);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"early", "second tie"}));
  heap.putBack(held[0]);
  heap.push(1.0, "third tie");
  fired.clear();
  while (heap.hasDue(5.0)) fired.push_back(heap.pop().payload);
  EXPECT_EQ(fired, (std::vector<std::string>{"first tie", "third tie", "late"}));
  EXPECT_TRUE(heap.empty());
}

}  // namespace
}  // namespace pk
