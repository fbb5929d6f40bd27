// Data directories and files the store can read but not write, or cannot look at at all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "platform/store/pref_transaction.h"
#include "tests/store/faulty_vfs.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

namespace fs = std::filesystem;
using test::FaultyVfs;
using test::ScratchDir;

// Checks that a store which cannot write still serves the saved values and refuses changes. The
// fixture saves two values through the normal file layer; the tests then reopen that directory
// through the fault layer or with tightened permissions and run one shared check,
// expectSavedValuesAndRefusedWrites. Errors are counted from a log cursor taken just before the
// action. Paths that cannot even be inspected must give an empty memory store and a single error.
std::size_t errorsSince(std::size_t from) {
  std::size_t n = 0;
  for (const LogLine& l : Log::since(from)) n += l.level == LogLevel::Error ? 1 : 0;
  return n;
}

class PrefStoreAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    FaultyVfs::install();
    // This store is local and closes when setup returns, so each test starts from a file no one
    // has open.
    auto store = PrefStore::open(dir.path());
    ASSERT_TRUE(store->setInt("Cash", 700));
    ASSERT_TRUE(store->setString("SkinPref", "B"));
  }
  void TearDown() override {
    // The fault switches are process-wide and would otherwise carry over into the next test, also
    // when an assertion ends this one early.
    FaultyVfs::disarm();
    FaultyVfs::setShmFaults(false);
    FaultyVfs::setReadOnlyMedia(false);
    Log::setEcho(true);
  }

  // The saved values are shown; each write fails with one error and changes nothing.
  void expectSavedValuesAndRefusedWrites(PrefStore& store) {
    EXPECT_EQ(store.getInt("Cash"), 700);
    EXPECT_EQ(store.getString("SkinPref"), "B");
    // One key that exists and one that does not, so both an update and an insert are refused.
    for (const char* key : {"Cash", "NewKey"}) {
      SCOPED_TRACE(key);
      std::size_t from = Log::cursor();
      EXPECT_FALSE(store.setInt(key, 1));
      EXPECT_EQ(errorsSince(from), 1u);
    }
    EXPECT_FALSE(store.deleteKey("SkinPref"));
    {
      // The results of the two sets are left unchecked, since the promise is about commit().
      // Afterwards neither staged value may show: Cash is 700 again, not 400, and Ninja2Status is
      // absent.
      PrefTransaction purchase(store);
      store.setInt("Cash", 400);
      store.setInt("Ninja2Status", 1);
      EXPECT_FALSE(purchase.commit());
    }
    EXPECT_EQ(store.getInt("Cash"), 700);
    EXPECT_EQ(store.getString("SkinPref"), "B");
    EXPECT_FALSE(store.hasKey("NewKey"));
    EXPECT_FALSE(store.hasKey("Ninja2Status"));
  }

  ScratchDir dir;
};

TEST_F(PrefStoreAccessTest, UnwritableStoreIsOpenedReadOnly) {
  struct Case {
    const char* name;
    bool readOnlyMedia;
    bool diskFull;
    bool shmFaults;
  };
  const Case cases[] = {
      {"read-only medium", true, false, false},
      {"disk full at launch", false, true, false},
      {"disk full at launch, no room for the index", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = test::readBytes(dir.file());
    FaultyVfs::setReadOnlyMedia(c.readOnlyMedia);
    FaultyVfs::setShmFaults(c.shmFaults);
    // With zero good operations the very first write, truncate or sync fails, including any made
    // while the store opens.
    if (c.diskFull) FaultyVfs::arm(0, SQLITE_FULL, true);
    {
      PrefStoreOptions options;
      options.vfs = FaultyVfs::kName;
      auto store = PrefStore::open(dir.path(), options);
      // A full disk alone may leave the store file-backed or read-only, and the shared check must
      // hold either way. The other two cases must end up read-only.
      ASSERT_TRUE(store->backing() == PrefStore::Backing::ReadOnly ||
                  store->backing() == PrefStore::Backing::File)
          << static_cast<int>(store->backing());
      if (c.readOnlyMedia || c.shmFaults) {
        EXPECT_EQ(store->backing(), PrefStore::Backing::ReadOnly);
      }
      expectSavedValuesAndRefusedWrites(*store);
    }
    // Lifted only after the block above has closed the store, so anything written during closing
    // meets the fault too.
    FaultyVfs::disarm();
    FaultyVfs::setShmFaults(false);
    FaultyVfs::setReadOnlyMedia(false);
    EXPECT_EQ(test::readBytes(dir.file()), before) << "the file was written";
    EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.db.corrupt").empty());
    // Once the medium takes writes again, the store is its old self.
    auto store = PrefStore::open(dir.path());
    EXPECT_EQ(store->backing(), PrefStore::Backing::File);
    EXPECT_EQ(store->getInt("Cash"), 700);
    // Writing 701 proves that changes land again; going back to 700 restores the value the next
    // case expects.
    EXPECT_TRUE(store->setInt("Cash", 701));
    EXPECT_TRUE(store->setInt("Cash", 700));
  }
}

TEST_F(PrefStoreAccessTest, ReadOnlyDirectoryAndFileAsAPlayer) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  fs::permissions(dir.file(), fs::perms::owner_read);
  // Read and execute let existing files be opened but no new ones be made, so SQLite cannot create
  // its side files either.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    auto store = PrefStore::open(dir.path());
    EXPECT_EQ(store->backing(), PrefStore::Backing::ReadOnly);
    expectSavedValuesAndRefusedWrites(*store);
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
  fs::permissions(dir.file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(PrefStore::open(dir.path())->getInt("Cash"), 700);
}

TEST_F(PrefStoreAccessTest, UninspectableDirectoryFallsBackWithOneError) {
  // Longer than the usual 255-byte limit for one name, so looking at the path gives an error and
  // not a plain "does not exist".
  const std::string longName(300, 'n');
  std::vector<std::pair<const char*, fs::path>> cases = {
      {"a component longer than the system allows", dir.path() / longName / "data"},
      {"a component longer than the system allows, last", dir.path() / longName},
      {"under a regular file", dir.file() / "data"},
  };
  if (::geteuid() != 0) {
    fs::create_directories(dir.path() / "closed" / "inner");
    // Without execute permission nothing below the directory can be looked up, even though it
    // exists. Root is not bound by this, hence the guard.
    fs::permissions(dir.path() / "closed", fs::perms::owner_read);
    cases.emplace_back("under a directory that may not be searched",
                       dir.path() / "closed" / "inner" / "data");
  }
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    std::size_t from = Log::cursor();
    std::unique_ptr<PrefStore> store;
    EXPECT_NO_THROW(store = PrefStore::open(path));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->backing(), PrefStore::Backing::MemoryFallback);
    auto lines = Log::since(from);
    // Counts lines of all levels, so an extra warning would fail the case as well.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("data directory"), std::string::npos) << lines[0].text;
    EXPECT_EQ(store->getInt("Cash"), 0);
  }
  // Gives search permission back so that the tree can be entered again, as deleting it requires.
  if (::geteuid() != 0) fs::permissions(dir.path() / "closed", fs::perms::owner_all);
}

}  // namespace
}  // namespace pk
