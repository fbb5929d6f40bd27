// Damaged files found at start, and files left behind by a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

class PrefStoreDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // A store with enough rows to span many pages, closed cleanly.
  std::string makeBigStore() {
    auto store = PrefStore::open(dir.path());
    for (int i = 0; i < 300; ++i) {
      store->setString("key" + std::to_string(i),
                       std::string(100, static_cast<char>('a' + i % 26)));
    }
    store->setInt("Cash", 1234);
    store.reset();
    return test::readBytes(dir.file());
  }

  // Opens the damaged file and checks the whole promise: kept aside byte for byte, an error
  // logged, defaults in use, and the fresh store saves again.
  void expectKeptAside(const std::string& damaged) {
    std::size_t from = Log::cursor();
    auto store = PrefStore::open(dir.path());
    EXPECT_EQ(store->backing(), PrefStore::Backing::File);
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(store->getInt("Cash"), 0);
    bool errorLogged = false;
    for (const LogLine& l : Log::since(from)) {
      errorLogged |= l.level == LogLevel::Error && l.text.find("corrupt-") != std::string::npos;
    }
    EXPECT_TRUE(errorLogged);
    auto aside = test::filesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(test::readBytes(dir.path() / aside[0]) == damaged) << "kept file was changed";

    EXPECT_TRUE(store->setInt("Cash", 5));
    store.reset();
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("Cash"), 5);
    EXPECT_EQ(test::filesStartingWith(dir.path(), "prefs.db.corrupt-").size(), 1u);
  }

  ScratchDir dir;
};

TEST_F(PrefStoreDamageTest, GarbageFileIsKeptAside) {
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  test::writeBytes(dir.file(), garbage);
  expectKeptAside(garbage);
}

TEST_F(PrefStoreDamageTest, ZeroLengthFileIsKeptAside) {
  test::writeBytes(dir.file(), "");
  expectKeptAside("");
}

TEST_F(PrefStoreDamageTest, TruncatedFilesAreKeptAside) {
  const std::string whole = makeBigStore();
  ASSERT_GT(whole.size(), 8u * 4096u);
  const std::size_t cuts[] = {
      1, 50, 99, 100, 1000, 4096, 4097, whole.size() / 2, whole.size() - 4096, whole.size() - 1};
  for (std::size_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    std::string part = whole.substr(0, cut);
    test::writeBytes(dir.file(), part);
    expectKeptAside(part);
  }
}

TEST_F(PrefStoreDamageTest, OverwrittenPageIsKeptAside) {
  std::string bytes = makeBigStore();
  for (std::size_t i = 4096 + 8; i < 4096 + 2000; ++i) bytes[i] = '\x55';
  test::writeBytes(dir.file(), bytes);
  expectKeptAside(bytes);
}

TEST_F(PrefStoreDamageTest, RepeatedDamageNeverOverwritesAKeptFile) {
  test::writeBytes(dir.file(),
                   "first damaged file, long enough to be more than a header......"
                   "..........................................................");
  EXPECT_EQ(PrefStore::open(dir.path())->size(), 0u);
  test::writeBytes(dir.file(), "second");
  EXPECT_EQ(PrefStore::open(dir.path())->size(), 0u);
  auto aside = test::filesStartingWith(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::string a = test::readBytes(dir.path() / aside[0]);
  std::string b = test::readBytes(dir.path() / aside[1]);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == "second") != (b == "second"));
}

TEST_F(PrefStoreDamageTest, UncheckpointedWalIsRecovered) {
  ScratchDir crashed;
  auto store = PrefStore::open(dir.path());
  store->setInt("Cash", 900);
  store->setString("SkinPref", "B");
  // What a crash leaves: the main file and the WAL holding the commits.
  ASSERT_TRUE(fs::exists(dir.path() / "prefs.db-wal"));
  ASSERT_GT(fs::file_size(dir.path() / "prefs.db-wal"), 0u);
  fs::copy_file(dir.file(), crashed.file());
  fs::copy_file(dir.path() / "prefs.db-wal", crashed.path() / "prefs.db-wal");
  store.reset();

  auto recovered = PrefStore::open(crashed.path());
  EXPECT_EQ(recovered->getInt("Cash"), 900);
  EXPECT_EQ(recovered->getString("SkinPref"), "B");
  EXPECT_TRUE(test::filesStartingWith(crashed.path(), "prefs.db.corrupt").empty());
  recovered.reset();
  EXPECT_EQ(test::integrityCheck(crashed.file()), "ok");
}

TEST_F(PrefStoreDamageTest, HotRollbackJournalIsRolledBack) {
  // A file left mid-transaction in rollback-journal mode: the journal holds the old pages.
  ScratchDir crashed;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=DELETE;"
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                         "NULL, value);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                         "i<300) INSERT INTO prefs SELECT 'key'||i, 1, i FROM n;"
                         "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = -1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  ASSERT_TRUE(fs::exists(dir.path() / "prefs.db-journal"));
  fs::copy_file(dir.file(), crashed.file());
  fs::copy_file(dir.path() / "prefs.db-journal", crashed.path() / "prefs.db-journal");
  sqlite3_close(db);

  auto store = PrefStore::open(crashed.path());
  EXPECT_EQ(store->size(), 300u);
  EXPECT_EQ(store->getInt("key1"), 1);
  EXPECT_EQ(store->getInt("key300"), 300);
  EXPECT_TRUE(test::filesStartingWith(crashed.path(), "prefs.db.corrupt").empty());
  store.reset();
  EXPECT_EQ(test::integrityCheck(crashed.file()), "ok");
}

}  // namespace
}  // namespace pk
