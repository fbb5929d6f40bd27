/*
 * Tests the preference store's contract: values of three types survive closing and reopening,
 * wrong-type and missing reads give the caller's default, and an unusable directory still yields a
 * working store. Durability is checked by letting one store go out of scope and opening another on
 * the same directory, so the second can only see what reached the file. Tests that check logging
 * note the log's cursor first and then look only at lines added since. The last test covers the
 * static Prefs facade, whose state outlives a single test.
 */
#include "platform/store/pref_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "tests/store/store_test_support.h"

namespace pk {
namespace {

using test::ScratchDir;

// Googletest builds a new fixture for each test, so no test sees another's files. A store local to
// a test body is destroyed before the fixture's directory is.
class PrefStoreTest : public ::testing::Test {
 protected:
  // The echo setting is static, so TearDown has to turn it back on for tests outside this fixture.
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // Takes a cursor from before the action under test, so older lines cannot satisfy it. The level
  // must match exactly, while the needle may be anywhere in the text.
  static bool logged(std::size_t from, LogLevel level, const std::string& needle) {
    for (const LogLine& l : Log::since(from)) {
      if (l.level == level && l.text.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  ScratchDir dir;
};

TEST_F(PrefStoreTest, ValuesOfEachTypeComeBackAfterReopen) {
  // The explicit length keeps the bytes after the NUL (3 + 1 + 3 = 7); without it the string would
  // end at "nul".
  const std::string nulKey("nul\0key", 7);
  const std::string nulValue("a\0b'\"; DROP TABLE prefs; --", 28);
  {
    // The inner scope closes this store before the next open.
    auto store = PrefStore::open(dir.path());
    ASSERT_EQ(store->backing(), PrefStore::Backing::File);
    EXPECT_TRUE(store->setInt("Cash", 500));
    EXPECT_TRUE(store->setInt("min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(store->setInt("max", std::numeric_limits<int>::max()));
    EXPECT_TRUE(store->setFloat("sound", 0.1f));
    // Negative zero compares equal to 0.0f, so only the bit comparison below can tell whether the
    // sign was kept.
    EXPECT_TRUE(store->setFloat("negzero", -0.0f));
    EXPECT_TRUE(store->setFloat("tiny", std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(store->setFloat("big", std::numeric_limits<float>::max()));
    EXPECT_TRUE(store->setFloat("inf", -std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(store->setFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(store->setString("SkinPref", "Ninja"));
    EXPECT_TRUE(store->setString("empty", ""));
    EXPECT_TRUE(store->setString(nulKey, nulValue));
    EXPECT_TRUE(store->setString("it's \"quoted\"", "\xE2\x82\xAC utf-8"));
  }
  auto store = PrefStore::open(dir.path());
  EXPECT_EQ(store->getInt("Cash"), 500);
  EXPECT_EQ(store->getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->getInt("max"), std::numeric_limits<int>::max());
  // Exact bits, not approximately equal.
  auto bits = [](float f) {
    // Copying the bytes is the defined way to see a float's representation; a pointer cast would
    // break the aliasing rules.
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  EXPECT_EQ(bits(store->getFloat("sound")), bits(0.1f));
  EXPECT_EQ(bits(store->getFloat("negzero")), bits(-0.0f));
  EXPECT_EQ(bits(store->getFloat("tiny")), bits(std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(store->getFloat("big"), std::numeric_limits<float>::max());
  EXPECT_EQ(store->getFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, hence isnan. The default of 1 makes a lost value fail here.
  EXPECT_TRUE(std::isnan(store->getFloat("nan", 1.f)));
  EXPECT_EQ(store->getString("SkinPref"), "Ninja");
  EXPECT_EQ(store->typeOf("empty"), PrefType::String);
  // The non-empty default separates a stored empty string from a missing key.
  EXPECT_EQ(store->getString("empty", "def"), "");
  EXPECT_EQ(store->getString(nulKey), nulValue);
  EXPECT_FALSE(store->hasKey("nul"));  // the key is not cut at its NUL
  EXPECT_EQ(store->getString("it's \"quoted\""), "\xE2\x82\xAC utf-8");
  EXPECT_EQ(store->size(), 13u);
}

TEST_F(PrefStoreTest, MissingKeysReadAsTheGivenDefault) {
  auto store = PrefStore::open(dir.path());
  EXPECT_EQ(store->getInt("none"), 0);
  EXPECT_EQ(store->getInt("none", 1), 1);
  EXPECT_EQ(store->getFloat("none"), 0.f);
  EXPECT_EQ(store->getFloat("none", 1.f), 1.f);
  EXPECT_EQ(store->getString("none"), "");
  EXPECT_EQ(store->getString("none", "x"), "x");
  EXPECT_FALSE(store->hasKey("none"));
  EXPECT_EQ(store->typeOf("none"), std::nullopt);
}

TEST_F(PrefStoreTest, ReadingAnotherTypeWarnsAndGivesTheDefault) {
  auto store = PrefStore::open(dir.path());
  store->setInt("i", 7);
  store->setFloat("f", 2.5f);
  store->setString("s", "text");
  struct Case {
    const char* key;
    const char* read;
    const char* stored;
  };
  // Each of the three types is read as both of the others. The defaults used below differ from the
  // stored values and from a plain conversion: 2.5 read as int must give -3, not 2.
  const Case cases[] = {{"i", "float", "int"},    {"i", "string", "int"}, {"f", "int", "float"},
                        {"f", "string", "float"}, {"s", "int", "string"}, {"s", "float", "string"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " read as " + c.read);
    // Taken anew for each case, so the count of one below means one warning per read.
    std::size_t from = Log::cursor();
    std::string read = c.read;
    if (read == "int") {
      EXPECT_EQ(store->getInt(c.key, -3), -3);
    } else if (read == "float") {
      EXPECT_EQ(store->getFloat(c.key, -3.f), -3.f);
    } else {
      EXPECT_EQ(store->getString(c.key, "dflt"), "dflt");
    }
    auto lines = Log::since(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // The key is searched with its quotes, because a bare "i" would also match inside "int" or
    // "string".
    EXPECT_NE(lines[0].text.find(std::string("\"") + c.key + "\""), std::string::npos);
    EXPECT_NE(lines[0].text.find(c.read), std::string::npos);
    EXPECT_NE(lines[0].text.find(c.stored), std::string::npos);
  }
  // The mismatched reads changed nothing.
  EXPECT_EQ(store->getInt("i"), 7);
}

TEST_F(PrefStoreTest, WritingReplacesValueAndTypeOnDisk) {
  {
    auto store = PrefStore::open(dir.path());
    store->setInt("k", 1);
    store->setString("k", "now a string");
    store->setInt("gone", 4);
    EXPECT_TRUE(store->deleteKey("gone"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->deleteKey("never there"));
  }
  {
    auto store = PrefStore::open(dir.path());
    EXPECT_EQ(store->typeOf("k"), PrefType::String);
    EXPECT_EQ(store->getString("k"), "now a string");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_TRUE(store->deleteAll());
    // Checks the open store; the reopen below checks that the deletion also reached the disk.
    EXPECT_EQ(store->size(), 0u);
  }
  auto store = PrefStore::open(dir.path());
  EXPECT_EQ(store->size(), 0u);
}

// A new store's file is made under a temporary name without syncs or an on-disk journal, then
// put in place: what is in place must be a whole database, already in WAL, with nothing of its
// making left beside it.
TEST_F(PrefStoreTest, ANewStoreIsAWholeWalDatabaseWithNothingLeftOver) {
  {
    auto store = PrefStore::open(dir.path());
    ASSERT_EQ(store->backing(), PrefStore::Backing::File);
  }
  const std::string header = test::readBytes(dir.file()).substr(0, 20);
  // Stops the test on a short file, before bytes 18 and 19 are indexed.
  ASSERT_EQ(header.size(), 20u);
  // SQLite's signature includes its closing NUL, so the length 16 must be given.
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(int(header[18]), 2) << "the file does not record WAL for its writers";
  EXPECT_EQ(int(header[19]), 2) << "the file does not record WAL for its readers";
  EXPECT_EQ(test::integrityCheck(dir.file()), "ok");
  EXPECT_EQ(test::filesStartingWith(dir.path(), "prefs.db"), std::vector<std::string>{"prefs.db"});
  // Looks at every name in the directory, since a leftover need not start with "prefs.db".
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_FALSE(test::isSideFile(e.path().filename().string())) << e.path();
  // And it is the store's: a value written now is there after reopening.
  {
    auto store = PrefStore::open(dir.path());
    EXPECT_TRUE(store->setInt("Cash", 7));
  }
  EXPECT_EQ(PrefStore::open(dir.path())->getInt("Cash"), 7);
}

TEST_F(PrefStoreTest, MemoryStoreKeepsValuesWithoutAFile) {
  auto store = PrefStore::inMemory();
  EXPECT_EQ(store->backing(), PrefStore::Backing::Memory);
  // A store asked to live in memory reports its writes as successful, unlike the fallback store in
  // the next test.
  EXPECT_TRUE(store->setInt("a", 3));
  EXPECT_TRUE(store->setString("b", "x"));
  EXPECT_EQ(store->getInt("a"), 3);
  EXPECT_TRUE(store->deleteKey("a"));
  EXPECT_FALSE(store->hasKey("a"));
  EXPECT_TRUE(store->path().empty());
}

TEST_F(PrefStoreTest, UnusableDirectoryFallsBackToMemoryAndSaysSo) {
  // A regular file where the directory should be.
  test::writeBytes(dir.path() / "blocker", "x");
  std::size_t from = Log::cursor();
  // A directory cannot be created beneath a regular file, so this open fails whatever the user's
  // permissions.
  auto store = PrefStore::open(dir.path() / "blocker" / "data");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->backing(), PrefStore::Backing::MemoryFallback);
  EXPECT_TRUE(logged(from, LogLevel::Error, "data directory"));
  // The game goes on: the value lasts for the run, but the write reports it was not saved.
  EXPECT_FALSE(store->setInt("Cash", 10));
  EXPECT_EQ(store->getInt("Cash"), 10);
}

TEST_F(PrefStoreTest, FacadeUsesTheInstalledStoreElseAnInternalOne) {
  Prefs::use(nullptr);
  // The internal store may hold values from earlier tests in this process, so it is emptied first.
  Prefs::deleteAll();
  EXPECT_TRUE(Prefs::setInt("k", 1));
  EXPECT_EQ(Prefs::getInt("k"), 1);

  auto store = PrefStore::open(dir.path());
  // The facade gets a raw pointer and the test keeps ownership, so the store must be uninstalled
  // before it is destroyed.
  Prefs::use(store.get());
  EXPECT_FALSE(Prefs::hasKey("k"));
  Prefs::setFloat("sound", 1.f);
  Prefs::setString("SkinPref", "A");
  EXPECT_EQ(store->getFloat("sound"), 1.f);
  EXPECT_EQ(Prefs::getStringView("SkinPref"), "A");
  Prefs::use(nullptr);
  // The internal store kept its value while the other was installed, and "sound" went only to the
  // installed one.
  EXPECT_EQ(Prefs::getInt("k"), 1);
  EXPECT_FALSE(Prefs::hasKey("sound"));
  Prefs::deleteAll();
}

}  // namespace
}  // namespace pk
