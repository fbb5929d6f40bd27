// The store opened on mutated bytes: a seeded loop flips, drops and truncates bytes of a real
// store file; every open must give a working store (the file read or kept aside), never a crash.
// (A flipped byte inside a stored value can go unnoticed by the file format; that is not checked.)
#include <gtest/gtest.h>

#include <random>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

TEST(PrefStoreMutation, MutatedFilesOpenSafely) {
  Log::setEcho(false);
  std::string pristine;
  {
    test::ScratchDir dir;
    auto store = PrefStore::open(dir.path());
    for (int i = 0; i < 40; ++i) store->setInt("key" + std::to_string(i), i * 7);
    store->setString("name", "runner");
    store->setFloat("sound", 0.5f);
    store.reset();
    pristine = test::readBytes(dir.file());
  }
  ASSERT_GT(pristine.size(), 1000u);
  std::mt19937 rng(1222);
  for (int round = 0; round < 60; ++round) {
    test::ScratchDir dir;
    std::string bytes = pristine;
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = rng() % bytes.size();
      switch (rng() % 3) {
        case 0:
          bytes[at] = static_cast<char>(rng() % 256);
          break;
        case 1:
          bytes.erase(at, 1 + rng() % 64);
          break;
        case 2:
          bytes.resize(at);
          break;
      }
    }
    test::writeBytes(dir.file(), bytes);
    auto store = PrefStore::open(dir.path());
    ASSERT_NE(store, nullptr);
    // Every read answers (a value or the default), and the store still takes writes that last.
    for (int i = 0; i < 40; ++i) store->getInt("key" + std::to_string(i), -1);
    store->getString("name", "");
    EXPECT_TRUE(store->setInt("after", round)) << "round " << round;
    store.reset();
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("after", -1), round) << "round " << round;
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
