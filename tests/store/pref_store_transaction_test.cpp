// Store transactions: several writes committed together or not at all, the cache following.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "tests/store/faulty_vfs.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

using test::FaultyVfs;
using test::ScratchDir;

// An outfit purchase as the game makes it: cash, then the selection, then ownership.
struct Purchase {
  static constexpr int kPrice = 300;
  // The results of the single writes are ignored on purpose: inside a transaction the outcome is
  // what commit() returns. Cash is read back first, so the price comes off the current balance.
  static void make(PrefStore& store) {
    store.setInt("Cash", store.getInt("Cash") - kPrice);
    store.setInt("SelectedNinja", 2);
    store.setInt("Ninja2Status", 1);
  }
  // "old", "new", or what mix was found.
  static std::string stateOf(const PrefStore& store) {
    // Each of the three keys is judged by itself, so a half-made purchase shows. With Cash 700 and
    // the other two untouched the answer is "mixed: cash 700, selected 0, owned 0". "old" also
    // demands exactly 1000, so any other balance counts as mixed.
    const bool cashNew = store.getInt("Cash") == 1000 - kPrice;
    const bool selNew = store.getInt("SelectedNinja") == 2;
    const bool ownNew = store.getInt("Ninja2Status") == 1;
    if (cashNew && selNew && ownNew) return "new";
    if (!cashNew && !selNew && !ownNew && store.getInt("Cash") == 1000) return "old";
    return "mixed: cash " + std::to_string(store.getInt("Cash")) + ", selected " +
           std::to_string(store.getInt("SelectedNinja")) + ", owned " +
           std::to_string(store.getInt("Ninja2Status"));
  }
  // Brings the store to the "old" state whatever it held. The status key is deleted and not set to
  // 0, so a rollback has to make a key absent again.
  static void setUp(PrefStore& store) {
    ASSERT_TRUE(store.setInt("Cash", 1000));
    ASSERT_TRUE(store.setInt("SelectedNinja", 0));
    ASSERT_TRUE(store.deleteKey("Ninja2Status"));
  }
};

class PrefStoreTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The VFS must be registered before openFaulty names it in the options.
    FaultyVfs::install();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early, possibly with a fault still armed; disarming here keeps
    // it from the next test.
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

TEST_F(PrefStoreTransactionTest, CommittedWritesLandTogetherAndReadsSeeThemAtOnce) {
  auto store = PrefStore::open(dir.path());
  Purchase::setUp(*store);
  {
    PrefTransaction tx(*store);
    EXPECT_TRUE(store->inTransaction());
    Purchase::make(*store);
    EXPECT_EQ(store->getInt("Cash"), 700);  // a later read-modify-write sees the new balance
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_FALSE(store->inTransaction());
  EXPECT_EQ(Purchase::stateOf(*store), "new");
  // Closes the store, so the next line reads what reached the file and not the cache.
  store.reset();
  EXPECT_EQ(Purchase::stateOf(*PrefStore::open(dir.path())), "new");
}

TEST_F(PrefStoreTransactionTest, AbandonedTransactionLeavesEveryKeyAsItWas) {
  auto store = PrefStore::open(dir.path());
  Purchase::setUp(*store);
  ASSERT_TRUE(store->setString("SkinPref", "A"));
  {
    PrefTransaction tx(*store);
    Purchase::make(*store);
    EXPECT_TRUE(store->deleteKey("SkinPref"));
    // Cash goes 1000, 700, 5. The rollback must return to 1000, the value before the transaction,
    // and not to the 700 before the latest write.
    EXPECT_TRUE(store->setInt("Cash", 5));  // the same key twice
    // no commit: going out of scope rolls back
  }
  EXPECT_EQ(Purchase::stateOf(*store), "old");
  EXPECT_EQ(store->getString("SkinPref"), "A");
  EXPECT_FALSE(store->hasKey("Ninja2Status"));
  {
    PrefTransaction tx(*store);
    // deleteAll must be undone too, which means bringing back keys it removed from the cache.
    EXPECT_TRUE(store->deleteAll());
  }
  EXPECT_EQ(store->getString("SkinPref"), "A");
  store.reset();
  auto reopened = PrefStore::open(dir.path());
  EXPECT_EQ(Purchase::stateOf(*reopened), "old");
  EXPECT_EQ(reopened->getString("SkinPref"), "A");
}

// First an inner commit, which settles nothing until the outer one commits; then an inner part
// abandoned, which dooms the whole.
TEST_F(PrefStoreTransactionTest, NestedTransactionsJoinTheOuterOne) {
  auto store = PrefStore::open(dir.path());
  Purchase::setUp(*store);
  {
    PrefTransaction outer(*store);
    store->setInt("Cash", 1000 - Purchase::kPrice);
    {
      PrefTransaction inner(*store);
      store->setInt("SelectedNinja", 2);
      store->setInt("Ninja2Status", 1);
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(store->inTransaction());
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(Purchase::stateOf(*store), "new");

  Purchase::setUp(*store);
  {
    PrefTransaction outer(*store);
    store->setInt("Cash", 1000 - Purchase::kPrice);
    {
      PrefTransaction inner(*store);
      store->setInt("SelectedNinja", 2);
    }  // the inner part abandoned: the whole is lost
    // After the inner rollback the outer transaction is still in scope but lost: further writes
    // return false and its commit fails, so "Ninja2Status" cannot land alone.
    EXPECT_FALSE(store->setInt("Ninja2Status", 1));
    EXPECT_FALSE(outer.commit());
  }
  EXPECT_EQ(Purchase::stateOf(*store), "old");
  store.reset();
  EXPECT_EQ(Purchase::stateOf(*PrefStore::open(dir.path())), "old");
}

// Sweeps the point of failure. Round n lets n file operations pass before the fault, and n grows
// until a purchase commits without meeting it, so each earlier operation has had its turn to fail.
// The cap of 80 stops the sweep if that never happens.
TEST_F(PrefStoreTransactionTest, FaultAtAnyOperationLeavesThePurchaseAllOldOrAllNew) {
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
    // Declared outside the loop because its final value is checked afterwards.
    int n = 0;
    for (; n < 80 && !wentThrough; ++n) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(n) + " operations");
      {
        auto store = openFaulty();
        ASSERT_EQ(store->backing(), PrefStore::Backing::File);
        // Done before arming, so the fault can hit only the purchase and not the preparation.
        Purchase::setUp(*store);
        FaultyVfs::arm(n, c.code, c.syncs);
        bool committed = false;
        {
          PrefTransaction tx(*store);
          Purchase::make(*store);
          committed = tx.commit();
        }
        FaultyVfs::disarm();
        // A commit alone is not enough: one that succeeded despite a failed operation must not end
        // the sweep.
        wentThrough = committed && FaultyVfs::failures() == 0;
        // With no operation let through, the very first one fails. A commit here would mean the
        // store is not running on the faulty VFS and the sweep proves nothing.
        if (n == 0) {
          ASSERT_FALSE(committed) << "the fault never reached the file";
        }
        // The cache must agree with what commit() answered, even where the disk may hold either
        // state.
        EXPECT_EQ(Purchase::stateOf(*store), committed ? "new" : "old");
        EXPECT_TRUE(store->setInt("After", n)) << "store unusable after the fault";
      }
      // A failed sync leaves it to the disk whether the commit is there: either whole state is
      // fine, a mix is not.
      auto reopened = PrefStore::open(dir.path());
      const std::string onDisk = Purchase::stateOf(*reopened);
      EXPECT_TRUE(onDisk == "old" || onDisk == "new") << onDisk;
      EXPECT_EQ(reopened->getInt("After"), n);
      reopened.reset();
      EXPECT_EQ(test::integrityCheck(dir.file()), "ok");
    }
    EXPECT_TRUE(wentThrough) << c.name;
    // n is one past the round that went through, so more than 3 means that at least the rounds 0,
    // 1 and 2 did not pass cleanly.
    EXPECT_GT(n, 3) << "a purchase takes several file operations";
  }
}

TEST_F(PrefStoreTransactionTest, MemoryStoresFollowTheOutcomeToo) {
  auto memory = PrefStore::inMemory();
  Purchase::setUp(*memory);
  {
    PrefTransaction tx(*memory);
    Purchase::make(*memory);
  }
  EXPECT_EQ(Purchase::stateOf(*memory), "old");
  {
    PrefTransaction tx(*memory);
    Purchase::make(*memory);
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_EQ(Purchase::stateOf(*memory), "new");

  // The fallback holds a committed purchase for the run, and says it is not saved.
  test::writeBytes(dir.path() / "blocker", "x");
  auto fallback = PrefStore::open(dir.path() / "blocker" / "data");
  ASSERT_EQ(fallback->backing(), PrefStore::Backing::MemoryFallback);
  // Set directly, because Purchase::setUp asserts that writes return true and the fallback store
  // returns false.
  fallback->setInt("Cash", 1000);
  {
    PrefTransaction tx(*fallback);
    Purchase::make(*fallback);
    // False here means "not saved", not "rolled back": the purchase still stands in memory, as the
    // next check shows.
    EXPECT_FALSE(tx.commit());
  }
  EXPECT_EQ(Purchase::stateOf(*fallback), "new");
}

TEST_F(PrefStoreTransactionTest, FacadeTransactionUsesTheInstalledStore) {
  auto store = PrefStore::open(dir.path());
  Purchase::setUp(*store);
  Prefs::use(store.get());
  {
    // Without an argument the transaction takes the store installed in Prefs. It is left
    // uncommitted, so Cash must be back at 1000.
    PrefTransaction tx;
    Prefs::setInt("Cash", 1);
    EXPECT_TRUE(store->inTransaction());
  }
  EXPECT_EQ(store->getInt("Cash"), 1000);
  // The facade holds a plain pointer, so it is cleared before `store` goes out of scope.
  Prefs::use(nullptr);
}

}  // namespace
}  // namespace pk
