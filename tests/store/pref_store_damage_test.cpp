// Damaged files found at start, and files left behind by a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Puts a damaged, foreign or half-finished file where the preference store expects its own, opens
// the store on it and checks what became of both. Files that cannot be used must end up under a
// "corrupt-" name with their bytes unchanged while a fresh store takes their place; files that a
// log or journal can still complete must be recovered with nothing set aside. Most tests keep the
// bytes they wrote and hand them to expectKeptAside, which needs a directory without earlier kept
// files.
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
    // Closing comes before reading: SQLite moves the commits from the write-ahead log into the
    // main file when the last connection closes, so the bytes returned hold all the rows.
    store.reset();
    return test::readBytes(dir.file());
  }

  // Opens the damaged file and checks the whole promise: kept aside byte for byte, an error
  // logged, defaults in use, and the fresh store saves again.
  void expectKeptAside(const std::string& damaged) {
    // Taken before opening, so that only messages logged from here on can satisfy the search for
    // the error.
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
    // Exactly one kept file is expected, so callers that loop over cases must empty the directory
    // between them.
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary content of both
    // files.
    EXPECT_TRUE(test::readBytes(dir.path() / aside[0]) == damaged) << "kept file was changed";

    EXPECT_TRUE(store->setInt("Cash", 5));
    // Closed before the store is opened again, so the value has to come from the file. The count
    // after it shows that the fresh store was not itself taken for damaged.
    store.reset();
    EXPECT_EQ(PrefStore::open(dir.path())->getInt("Cash"), 5);
    EXPECT_EQ(test::filesStartingWith(dir.path(), "prefs.db.corrupt-").size(), 1u);
  }

  ScratchDir dir;
};

TEST_F(PrefStoreDamageTest, GarbageFileIsKeptAside) {
  // The fixed seed gives the same 8192 bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  test::writeBytes(dir.file(), garbage);
  expectKeptAside(garbage);
}

TEST_F(PrefStoreDamageTest, ZeroLengthFileIsKeptAside) {
  // SQLite accepts an empty file as a new, empty database, so it reports no error here and the
  // store has to notice the case itself.
  test::writeBytes(dir.file(), "");
  expectKeptAside("");
}

TEST_F(PrefStoreDamageTest, TruncatedFilesAreKeptAside) {
  const std::string whole = makeBigStore();
  ASSERT_GT(whole.size(), 8u * 4096u);
  // The cuts fall on both sides of SQLite's 100-byte file header and of the first 4096-byte page,
  // then in the middle, one page short and one byte short. The size check above keeps them in
  // range and distinct: a 36864-byte file, for example, is also cut at 18432, 32768 and 36863.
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
  // Overwrites 1992 bytes inside the second 4096-byte page. The file header and the length stay
  // right, so the damage shows only when the page's content is examined.
  for (std::size_t i = 4096 + 8; i < 4096 + 2000; ++i) bytes[i] = '\x55';
  test::writeBytes(dir.file(), bytes);
  expectKeptAside(bytes);
}

TEST_F(PrefStoreDamageTest, RepeatedDamageNeverOverwritesAKeptFile) {
  test::writeBytes(dir.file(),
                   "first damaged file, long enough to be more than a header......"
                   "..........................................................");
  EXPECT_EQ(PrefStore::open(dir.path())->size(), 0u);
  // Replaces the fresh store that the open above left in the main file's place, giving the same
  // directory a second damaged file.
  test::writeBytes(dir.file(), "second");
  EXPECT_EQ(PrefStore::open(dir.path())->size(), 0u);
  auto aside = test::filesStartingWith(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::string a = test::readBytes(dir.path() / aside[0]);
  std::string b = test::readBytes(dir.path() / aside[1]);
  EXPECT_NE(a, b);
  // True when exactly one of the two holds "second", whichever order the directory listing gives
  // them in.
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
  // Copied while the store is still open, because closing it would fold the log into the main file
  // and remove it. The "-shm" index is not copied: SQLite rebuilds it from the log.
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
  // With so small a cache SQLite can write changed pages to the main file before the transaction
  // commits, and then only the journal still has the old values. The transaction is deliberately
  // left open at the end of this script.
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
  // Closing rolls back the open transaction and removes the journal, so the copies had to be taken
  // first.
  sqlite3_close(db);

  auto store = PrefStore::open(crashed.path());
  EXPECT_EQ(store->size(), 300u);
  // The inserted values, 1 and 300, must be back; a -1 would mean that part of the uncommitted
  // update survived.
  EXPECT_EQ(store->getInt("key1"), 1);
  EXPECT_EQ(store->getInt("key300"), 300);
  EXPECT_TRUE(test::filesStartingWith(crashed.path(), "prefs.db.corrupt").empty());
  store.reset();
  EXPECT_EQ(test::integrityCheck(crashed.file()), "ok");
}

// A database made directly with SQLite, in rollback-journal mode: if the store switched it to WAL
// the kept file would differ from these bytes.
std::string makeForeignDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // EXPECT is used because gtest's ASSERT macros need a function returning void, and this one
  // returns the bytes.
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return test::readBytes(file);
}

TEST_F(PrefStoreDamageTest, WrongSchemaIsKeptAsideNotUsed) {
  struct Case {
    const char* name;
    const char* sql;
  };
  const Case cases[] = {
      {"someone else's prefs table",
       "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('Cash', 1);"},
      {"prefs beside other tables",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
       "CREATE TABLE players(id INTEGER);"},
      {"no prefs table", "CREATE TABLE settings(key TEXT, value);"},
      {"an extra column",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, more);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round left a fresh store and a kept file here. The store's prefs table would
    // make the next CREATE TABLE fail, and the kept file would spoil the count of one.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    expectKeptAside(makeForeignDatabase(dir.file(), c.sql));
  }
}

TEST_F(PrefStoreDamageTest, FlippedByteInAColumnNameIsDamage) {
  std::string bytes = makeBigStore();
  const std::string column = "type INTEGER NOT NULL";
  const std::size_t at = bytes.find(column);
  ASSERT_NE(at, std::string::npos);
  // Flipping the lowest bit turns 'y' (0x79) into 'x' (0x78) in the CREATE TABLE text that SQLite
  // stores in the file. The page structure stays valid, so the damage shows in the column's name
  // and not in the file's layout.
  bytes[at + 1] ^= 0x01;  // "txpe"
  test::writeBytes(dir.file(), bytes);
  expectKeptAside(bytes);
}

TEST_F(PrefStoreDamageTest, DamageReportIsOneLineWithRawBytesInHex) {
  makeForeignDatabase(dir.file(), "CREATE TABLE \"bad\nname\x01\\\" (x);");
  std::size_t from = Log::cursor();
  auto store = PrefStore::open(dir.path());
  EXPECT_EQ(store->backing(), PrefStore::Backing::File);
  bool reported = false;
  for (const LogLine& l : Log::since(from)) {
    EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find('\x01'), std::string::npos) << l.text;
    // The table name holds a newline, a 0x01 byte and a backslash. The backslash is written as hex
    // as well, so an escape in the report cannot be confused with a backslash from the name.
    reported |=
        l.level == LogLevel::Error && l.text.find("bad\\x0aname\\x01\\x5c") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}

TEST_F(PrefStoreDamageTest, LeftoversOfDeadCreatorsAreRemovedOthersKept) {
  // A pid that is surely gone: a child that has exited and been reaped.
  pid_t dead = ::fork();
  // _exit ends the child without running exit handlers or flushing output buffers inherited from
  // the test process.
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  // Until it is reaped, an exited child remains as a zombie and its pid still counts as existing.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = "prefs.db.new-" + std::to_string(dead);
  const std::string live = "prefs.db.new-1";  // init: alive for as long as the system is
  const std::vector<std::string> removed = {gone, gone + "-wal", gone + "-shm", gone + "-journal"};
  // Each name misses the removable pattern in one way: a live process, no pid, a pid with a letter
  // after it, an unknown ending, or another file's name.
  const std::vector<std::string> kept = {live,
                                         live + "-wal",
                                         "prefs.db.new-",
                                         "prefs.db.new-12x",
                                         gone + "-other",
                                         "other.db.new-" + std::to_string(dead)};
  for (const auto& n : removed) test::writeBytes(dir.path() / n, "half-made");
  for (const auto& n : kept) test::writeBytes(dir.path() / n, "not ours to remove");

  auto store = PrefStore::open(dir.path());
  EXPECT_EQ(store->backing(), PrefStore::Backing::File);
  for (const auto& n : removed) EXPECT_FALSE(fs::exists(dir.path() / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir.path() / n)) << n;
}

// A store file that is a FIFO or a directory is moved aside before SQLite could block on it or
// fail: in the main file's place the store starts afresh; in a side file's place the store's
// progress stays. One error either way.
TEST_F(PrefStoreDamageTest, IrregularStoreFilesAreKeptAsideWithoutBlocking) {
  struct Case {
    const char* suffix;  // "" for the store's own file
    bool fifo;           // else a directory
  };
  const Case cases[] = {{"", true},     {"", false},     {"-journal", true},
                        {"-wal", true}, {"-shm", false}, {"-journal", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("prefs.db") + c.suffix + (c.fifo ? " as a FIFO" : " as a directory"));
    ScratchDir scratch;
    const fs::path file = scratch.file();
    const bool main = std::string(c.suffix).empty();
    // The temporary store closes at the end of this statement, leaving a saved 1234 that must
    // outlive an odd side file.
    if (!main) PrefStore::open(scratch.path())->setInt("Cash", 1234);
    const fs::path odd = file.string() + c.suffix;
    // Clears any file already under this name, since mkfifo fails on an existing path; removing a
    // name that is not there is no error.
    fs::remove(odd);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
    } else {
      // The inner directory makes it non-empty, so a plain remove could not get rid of it.
      fs::create_directories(odd / "inside");
    }
    const std::size_t from = Log::cursor();
    auto store = PrefStore::open(scratch.path());
    EXPECT_EQ(store->backing(), PrefStore::Backing::File);
    EXPECT_EQ(store->getInt("Cash"), main ? 0 : 1234);
    int errors = 0;
    for (const LogLine& l : Log::since(from))
      errors +=
          l.level == LogLevel::Error && l.text.find("not a regular file") != std::string::npos;
    EXPECT_EQ(errors, 1);
    const auto aside =
        test::filesStartingWith(scratch.path(), std::string("prefs.db") + c.suffix + ".corrupt-");
    EXPECT_EQ(aside.size(), 1u) << "the odd file is kept aside, not deleted";
    EXPECT_TRUE(store->setInt("Cash", 7));
    store.reset();
    EXPECT_EQ(PrefStore::open(scratch.path())->getInt("Cash"), 7);
  }
}

}  // namespace
}  // namespace pk
