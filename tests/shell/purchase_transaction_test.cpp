// Purchases and grants through the game's own screens, with the disk failing at any write:
// every key they touch ends all old or all new.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/game_types.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/rewards/daily_rewards.h"
#include "platform/rewards/reward_clock.h"
#include "platform/store/prefs.h"
#include "shell/progress/database_manager.h"
#include "shell/selection/texture_selection.h"
#include "tests/store/faulty_vfs.h"
#include "tests/store/store_test_support.h"

namespace {

using pk::test::FaultyVfs;

// Repeats one action with the disk set to fail ever later, then compares the open store with a
// fresh read of the file. Every pass goes openStore, arm, act, disarm, inCache, onDisk; the last
// must come at the end because it closes the store.
class PurchaseTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pk::Log::setEcho(false);
    // Must come before any openStore, which asks for this file system by name.
    FaultyVfs::install();
    pk::registerGameTypes(registry);
    // A fixed day makes the stored LastRewardTime predictable.
    pk::RewardClock::set("2026-03-02");
  }
  // Undoes the process-wide state, so that later tests meet neither a failing disk, a fixed date
  // nor a facade pointing at a destroyed store.
  void TearDown() override {
    FaultyVfs::disarm();
    pk::Prefs::use(nullptr);
    pk::RewardClock::useSystemClock();
    pk::Log::setEcho(true);
  }
  void openStore() {
    // The facade is detached before its store is destroyed, and the old store is closed before the
    // file is opened again.
    pk::Prefs::use(nullptr);
    store.reset();
    pk::PrefStoreOptions options;
    options.vfs = FaultyVfs::kName;
    store = pk::PrefStore::open(dir.path(), options);
    // The test needs a store that is really on file; otherwise no disk failure could reach it. A
    // failed ASSERT leaves only this helper, with the facade still detached.
    ASSERT_EQ(store->backing(), pk::PrefStore::Backing::File);
    pk::Prefs::use(store.get());
  }
  // The keys' values on a fresh open of the file, joined.
  std::string onDisk(const std::vector<std::string>& intKeys, const std::string& stringKey = "") {
    // Closes the live store first, so that the values can only come from the file, and reopens
    // without the faulty file system. Afterwards `store` is null: call openStore before using it
    // or inCache again.
    pk::Prefs::use(nullptr);
    store.reset();
    auto reopened = pk::PrefStore::open(dir.path());
    std::string out;
    for (const auto& k : intKeys) out += k + "=" + std::to_string(reopened->getInt(k)) + " ";
    if (!stringKey.empty()) out += stringKey + "=" + reopened->getString(stringKey);
    return out;
  }
  // Uses the same format as onDisk, so the two strings can be compared directly.
  std::string inCache(const std::vector<std::string>& intKeys, const std::string& stringKey = "") {
    std::string out;
    for (const auto& k : intKeys) out += k + "=" + std::to_string(store->getInt(k)) + " ";
    if (!stringKey.empty()) out += stringKey + "=" + store->getString(stringKey);
    return out;
  }

  pk::Registry registry;
  pk::test::ScratchDir dir;
  std::unique_ptr<pk::PrefStore> store;
};

// Outfit 2 costs 300, so a purchase turns 1000 into 700 together with the selection and the owned
// flag. A mixed result, such as 700 with Ninja2Status=0, matches neither string and fails.
TEST_F(PurchaseTransactionTest, OutfitPurchaseTakesCashOnlyWithTheOutfit) {
  const std::vector<std::string> keys = {"Cash", "SelectedNinja", "Ninja2Status"};
  const std::string before = "Cash=1000 SelectedNinja=0 Ninja2Status=0 ";
  const std::string after = "Cash=700 SelectedNinja=2 Ninja2Status=1 ";
  bool wentThrough = false;
  int n = 0;
  // Each pass lets one more disk operation succeed, until a pass meets no failure. The cap of 80
  // keeps the loop finite if that never happens.
  for (; n < 80 && !wentThrough; ++n) {
    SCOPED_TRACE("disk full after " + std::to_string(n) + " operations");
    std::filesystem::remove(dir.file());
    openStore();
    ASSERT_TRUE(store->setInt("Cash", 1000));
    pk::Object panel("Panel");
    auto* outfits = panel.addComponent<TextureSelection>();
    outfits->Vpref = "Ninja";
    outfits->Total = 3;
    outfits->Prices = {0, 100, 300};

    // Armed only after the starting cash is stored, so `n` counts the purchase's own operations,
    // and disarmed before the results are read.
    FaultyVfs::arm(n, SQLITE_FULL, false);
    outfits->SelectTexture(2);
    FaultyVfs::disarm();
    wentThrough = FaultyVfs::failures() == 0;
    const std::string cached = inCache(keys);
    // Either outcome is accepted when a failure was met, but a half-made purchase is not; the
    // undisturbed pass must end in `after`.
    EXPECT_TRUE(cached == before || cached == after) << cached;
    if (wentThrough) {
      EXPECT_EQ(cached, after);
    }
    // Memory and file must agree even after a failed write, or a restart would change what the
    // player was shown.
    EXPECT_EQ(onDisk(keys), cached);
  }
  EXPECT_TRUE(wentThrough);
  // `n` is one more than the pass that succeeded, so this demands at least three passes with a
  // failure. Without it the test could pass having never disturbed a purchase.
  EXPECT_GT(n, 3);
}

TEST_F(PurchaseTransactionTest, DailyClaimAndItsGrantAreStoredTogether) {
  const std::vector<std::string> keys = {"LastReward", "Cash"};
  bool wentThrough = false;
  int n = 0;
  for (; n < 80 && !wentThrough; ++n) {
    SCOPED_TRACE("disk full after " + std::to_string(n) + " operations");
    std::filesystem::remove(dir.file());
    openStore();
    // The grant a screen makes when it hears of the claim.
    pk::ScopedConnection grant =
        pk::DailyRewards::claimed().connect([](int) { DatabaseManager::SetCash(1000); });
    pk::Object menu("Menu");
    auto* rewards = menu.addComponent<pk::DailyRewards>();

    FaultyVfs::arm(n, SQLITE_FULL, false);
    // The grant connected above writes Cash when the claim is announced, so it has to share the
    // claim's fate: 1000 cash with the day marked, or neither.
    const bool claimed = rewards->Claim();
    FaultyVfs::disarm();
    wentThrough = FaultyVfs::failures() == 0;
    const std::string cached = inCache(keys, "LastRewardTime");
    const std::string unclaimed = "LastReward=0 Cash=0 LastRewardTime=";
    const std::string granted = "LastReward=1 Cash=1000 LastRewardTime=2026-03-02";
    // The return value must match what was stored: a claim reported as failed leaves no trace in
    // any of the three keys.
    EXPECT_EQ(cached, claimed ? granted : unclaimed);
    if (!claimed) {
      EXPECT_EQ(rewards->ClaimableDay(), 1) << "the day is still to be claimed";
    }
    EXPECT_EQ(onDisk(keys, "LastRewardTime"), cached);
  }
  EXPECT_TRUE(wentThrough);
  EXPECT_GT(n, 2);
}

}  // namespace
