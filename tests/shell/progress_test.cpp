/*
 * Pins down how saved progress maps onto preference keys: cash arithmetic, the skin name, and the
 * integer accessors with their defaults. Each test puts an in-memory store behind the Prefs
 * facade, calls the static DatabaseManager or PrefsManger functions, then reads the same store
 * directly to see which key was written. The tests are table-driven, and since all rows of a table
 * share one store, it is emptied before each row. Key names and defaults are spelled out here on
 * purpose: changing one in the code would orphan values already saved under it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/prefs_manger.h"

namespace {

// Each test gets an empty store of its own behind the Prefs facade.
class ProgressTest : public ::testing::Test {
 protected:
  // The facade is global and takes a raw pointer; the fixture keeps ownership of the store.
  void SetUp() override {
    pk::Log::setEcho(false);
    pk::Prefs::use(store.get());
  }
  // The facade must let go here, because the store is destroyed with the fixture right after this
  // and the global pointer would dangle.
  void TearDown() override {
    pk::Prefs::use(nullptr);
    pk::Log::setEcho(true);
  }
  // gtest builds a new fixture object for every test, so this initialiser gives each one its own
  // store.
  std::unique_ptr<pk::PrefStore> store = pk::PrefStore::inMemory();
};

// SetCash adds its argument to the balance, despite its name: 1200 then SetCash(100) gives 1300,
// and SetCash(0) leaves 1200. Neither call clamps, so a balance may go below zero.
TEST_F(ProgressTest, CashChangesOnlyByAddingAndSubtracting) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Step {
    const char* what;
    // True calls DeductCash, false calls SetCash.
    bool deduct;
    int amount;
    // The balance after this step; a case's steps build on each other.
    int expected;
  };
  struct Case {
    const char* name;
    std::optional<int> start;  // none = never written (fresh install)
    std::vector<Step> steps;
  };
  // The last three rows fix two's complement wrapping: 2147483647 + 1 becomes -2147483648, and 0 -
  // (-2147483648) comes back as -2147483648. Plain signed overflow is undefined in C++, so the
  // arithmetic under test has to wrap in a defined way.
  const Case cases[] = {
      {"fresh install", std::nullopt, {{"first grant", false, 500, 500}}},
      {"zero grant", 1200, {{"SetCash(0)", false, 0, 1200}}},
      {"smaller grant adds", 1200, {{"SetCash(100)", false, 100, 1300}}},
      {"negative grant", 50, {{"SetCash(-80)", false, -80, -30}}},
      {"deduct below zero", 100, {{"price 250", true, 250, -150}}},
      {"deduct zero", 7, {{"price 0", true, 0, 7}}},
      {"grant then spend", 0, {{"win", false, 600, 600}, {"buy", true, 600, 0}}},
      {"add past max wraps", kMax, {{"SetCash(1)", false, 1, kMin}}},
      {"deduct past min wraps", kMin, {{"price 1", true, 1, kMax}}},
      {"deduct min wraps", 0, {{"price min", true, kMin, kMin}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->deleteAll();
    if (c.start) {
      // Written straight to the store, so the starting balance doesn't depend on the function
      // being tested.
      store->setInt("Cash", *c.start);
    } else {
      // With no key stored, the balance must read as 0 before the first grant is added to it.
      EXPECT_EQ(DatabaseManager::GetCash(), 0);
    }
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.what);
      if (s.deduct) {
        DatabaseManager::DeductCash(s.amount);
      } else {
        DatabaseManager::SetCash(s.amount);
      }
      EXPECT_EQ(DatabaseManager::GetCash(), s.expected);
      // Reading the raw key as well catches a getter and setter that agree with each other on the
      // wrong key.
      EXPECT_EQ(store->getInt("Cash"), s.expected);
    }
  }
}

// The getter alone can't tell a pref never written from one set to the text it defaults to, so the
// last check asks the store whether the key exists.
TEST_F(ProgressTest, CurrentCharacterPrefIsSkinPref) {
  EXPECT_EQ(DatabaseManager::GetCurrentCharacterPref(), "");
  DatabaseManager::SetCurrentCharacterPref("Ninja");
  EXPECT_EQ(store->getString("SkinPref"), "Ninja");
  EXPECT_EQ(DatabaseManager::GetCurrentCharacterPref(), "Ninja");
  DatabaseManager::SetCurrentCharacterPref("");
  EXPECT_EQ(DatabaseManager::GetCurrentCharacterPref(), "");
  EXPECT_TRUE(store->hasKey("SkinPref"));
}

TEST_F(ProgressTest, LegacyAccessorsUseTheirKeysAndDefaults) {
  // One getter and setter pair as plain function pointers, which works because the accessors are
  // static.
  struct Accessor {
    const char* key;
    void (*set)(int);
    int (*get)();
    int def;
  };
  // The three Train keys default to 1 and the rest to 0. The numbering skips Vehicle10Pro, whose
  // key constant is checked on its own after the loop.
  const Accessor table[] = {
      {"TrainCurrentLevel", PrefsManger::SetCurrentLevel, PrefsManger::GetCurrentLevel, 1},
      {"TrainLockedLevel", PrefsManger::SetLockedLevel, PrefsManger::GetLockedLevel, 1},
      {"TrainCurrentMode", PrefsManger::SetLevelMode, PrefsManger::GetLevelMode, 1},
      {"BackFromGamePlay", PrefsManger::SetFromGamePlay, PrefsManger::GetFromGamePlay, 0},
      {"Vehicle1Pro", PrefsManger::SetCraneProStatus, PrefsManger::GetCraneProStatus, 0},
      {"Vehicle2Pro", PrefsManger::SetBlowerTrucckStatus, PrefsManger::GetBlowerTruckProStatus, 0},
      {"Vehicle3Pro", PrefsManger::SetDumpTruckGandaProStatus,
       PrefsManger::GetDumpTruckGandaProStatus, 0},
      {"Vehicle4Pro", PrefsManger::SetRollerProStatus, PrefsManger::GetRollerProStatus, 0},
      {"Vehicle5Pro", PrefsManger::SetConcreateMachineProStatus,
       PrefsManger::GetConcreateMachineProStatus, 0},
      {"Vehicle6Pro", PrefsManger::SetSandThrowerProStatus, PrefsManger::GetSandThrowerProStatus,
       0},
      {"Vehicle7Pro", PrefsManger::SetForkLifterProStatus, PrefsManger::GetForkLifterStatus, 0},
      {"Vehicle8Pro", PrefsManger::SetNoseCraneProStatus, PrefsManger::GetNoseCraneStatus, 0},
      {"Vehicle9Pro", PrefsManger::SetCutterProStatus, PrefsManger::GetCutterStatus, 0},
      {"Vehicle11Pro", PrefsManger::SetHukCraneProStatus, PrefsManger::GetHukCraneStatus, 0},
      {"Vehicle12Pro", PrefsManger::SetPourCraneProStatus, PrefsManger::GetPourCraneStatus, 0},
      {"Vehicle13Pro", PrefsManger::SetTransportTruckProStatus,
       PrefsManger::GetTransportTruckStatus, 0},
      {"Vehicle14Pro", PrefsManger::SetBladeBlowerProStatus, PrefsManger::GetBladeBlowerStatus, 0},
  };
  for (const Accessor& a : table) {
    SCOPED_TRACE(a.key);
    store->deleteAll();
    EXPECT_EQ(a.get(), a.def);
    // 7 differs from both defaults, so a getter that ignored the store would be caught. The size
    // check then shows that the setter wrote one key and no other.
    a.set(7);
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->getInt(a.key), 7);
    EXPECT_EQ(a.get(), 7);
    store->setInt(a.key, 0);
    EXPECT_EQ(a.get(), 0);  // a stored 0 is not the default
  }
  EXPECT_STREQ(PrefsManger::Vehicle10Pro, "Vehicle10Pro");
}

TEST_F(ProgressTest, SetVehicleStatusWritesTheMappedKeyOnly) {
  // The index doesn't follow the key's number: index 6 maps to Vehicle8Pro, index 10 to
  // Vehicle11Pro and index 11 to Vehicle7Pro. Reordering this list would hide a status saved under
  // the wrong vehicle.
  const char* expected[] = {"Vehicle1Pro",  "Vehicle2Pro",  "Vehicle3Pro",  "Vehicle4Pro",
                            "Vehicle5Pro",  "Vehicle6Pro",  "Vehicle8Pro",  "Vehicle9Pro",
                            "Vehicle12Pro", "Vehicle14Pro", "Vehicle11Pro", "Vehicle7Pro",
                            "Vehicle13Pro"};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE("index " + std::to_string(i));
    store->deleteAll();
    PrefsManger::SetVehicleStatus(i, 1);
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->getInt(expected[i]), 1);
  }
  // Indexes outside 0 to 12 must write nothing at all; 13 is the first one past the end, and the
  // negative ones guard the lower bound.
  for (int i : {13, 14, 100, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE("index " + std::to_string(i));
    store->deleteAll();
    PrefsManger::SetVehicleStatus(i, 1);
    EXPECT_EQ(store->size(), 0u);
  }
}

}  // namespace
