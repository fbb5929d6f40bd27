// Writes that fail underneath the store: disk full and I/O errors at every point of a commit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "tests/store/faulty_vfs.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

using test::FaultyVfs;
using test::ScratchDir;

// Breaks writes under a store in use and checks that a failed change leaves the old value in
// place. Each round opens the store through the fault layer, saves a known value, arms the layer
// for the change under test and disarms it before checking, so that setup and checks run
// undisturbed. One test fails writes outright; the other moves the failure one operation further
// each round until the change goes through. Reopening uses the default layer, to read what the
// file really holds.
class PrefStoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    FaultyVfs::install();
  }
  void TearDown() override {
    FaultyVfs::disarm();
    Log::setEcho(true);
  }
  std::unique_ptr<PrefStore> openFaulty() {
    PrefStoreOptions options;
    options.vfs = FaultyVfs::kName;
    return PrefStore::open(dir.path(), options);
  }
  ScratchDir dir;
};

TEST_F(PrefStoreFaultTest, FailedWriteKeepsTheOldValueEverywhere) {
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c : {Case{"disk full", SQLITE_FULL}, Case{"I/O error", SQLITE_IOERR_WRITE}}) {
    SCOPED_TRACE(c.name);
    auto store = openFaulty();
    ASSERT_EQ(store->backing(), PrefStore::Backing::File);
    ASSERT_TRUE(store->setInt("Cash", 100));
    ASSERT_TRUE(store->setString("SkinPref", "old"));

    // No good operations are left and syncs are exempt, so each call below fails at its first
    // write.
    FaultyVfs::arm(0, c.code, false);
    std::size_t from = Log::cursor();
    EXPECT_FALSE(store->setInt("Cash", 600));
    EXPECT_FALSE(store->setString("SkinPref", "new"));
    EXPECT_FALSE(store->setInt("NewKey", 1));
    EXPECT_FALSE(store->deleteKey("Cash"));
    EXPECT_GT(FaultyVfs::failures(), 0);
    FaultyVfs::disarm();

    auto lines = Log::since(from);
    // The first line logged must belong to the first refused change, the one to Cash.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("\"Cash\""), std::string::npos);
    EXPECT_EQ(store->getInt("Cash"), 100);
    EXPECT_EQ(store->getString("SkinPref"), "old");
    EXPECT_FALSE(store->hasKey("NewKey"));

    // The game goes on: once the disk recovers, writes land again.
    EXPECT_TRUE(store->setInt("Later", 3));
    store.reset();
    auto reopened = PrefStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("Cash"), 100);
    EXPECT_EQ(reopened->getString("SkinPref"), "old");
    EXPECT_FALSE(reopened->hasKey("NewKey"));
    EXPECT_EQ(reopened->getInt("Later"), 3);
    // Empties the store so that the second case starts without the first one's values.
    EXPECT_TRUE(reopened->deleteAll());
  }
}

TEST_F(PrefStoreFaultTest, FaultAtEveryOperationOfACommit) {
  // Fail the Nth file operation of one write, for every N until the write goes through.
  struct Case {
    const char* name;
    int code;
    bool syncs;
  };
  const Case cases[] = {{"disk full on write", SQLITE_FULL, false},
                        {"I/O error on write", SQLITE_IOERR_WRITE, false},
                        {"I/O error on write or sync", SQLITE_IOERR_WRITE, true}};
  for (const Case& c : cases) {
    bool wentThrough = false;
    int n = 0;
    // The limit of 64 only ends the loop if no round ever goes through, and the check after the
    // loop then fails.
    for (; n < 64 && !wentThrough; ++n) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(n) + " operations");
      {
        auto store = openFaulty();
        ASSERT_EQ(store->backing(), PrefStore::Backing::File);
        // The old value is n and the new one n + 1000, so they cannot be mixed up between rounds:
        // round 3 may leave 3 or 1003, and any other number is an error.
        ASSERT_TRUE(store->setInt("Cash", n));
        FaultyVfs::arm(n, c.code, c.syncs);
        bool ok = store->setInt("Cash", n + 1000);
        FaultyVfs::disarm();
        // Success alone does not end the loop, since a change may succeed although an operation
        // beneath it failed. Only a round in which no fault fired shows that the countdown
        // outlasted the commit.
        wentThrough = ok && FaultyVfs::failures() == 0;
        if (n == 0) {
          ASSERT_FALSE(ok) << "the fault never reached the file";
        }
        EXPECT_EQ(store->getInt("Cash"), ok ? n + 1000 : n);
        EXPECT_TRUE(store->setInt("After", n)) << "store unusable after the fault";
        if (!c.syncs) {
          store.reset();
          auto reopened = PrefStore::open(dir.path());
          EXPECT_EQ(reopened->getInt("Cash"), ok ? n + 1000 : n);
        }
      }
      // A failed sync leaves it to the disk whether the commit is there; either value is fine,
      // a damaged file is not.
      int onDisk = PrefStore::open(dir.path())->getInt("Cash");
      EXPECT_TRUE(onDisk == n || onDisk == n + 1000);
      EXPECT_EQ(test::integrityCheck(dir.file()), "ok");
      EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.db.corrupt").empty());
    }
    EXPECT_TRUE(wentThrough) << c.name;
    // The increment also runs after the round that went through, so 3 here means success with two
    // good operations. Rounds 0 and 1 must therefore both have met a fault.
    EXPECT_GT(n, 2) << "a commit takes several file operations";
  }
}

}  // namespace
}  // namespace pk
