// Every reward kind granted through the game's own screens and the reward dispatcher, with the
// kind's screen open and gone (asked for in this run or not): the cash, the store keys and the
// screen each grant touches, and what RewardGranted tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/data_gp.h"
#include "ads/store_script.h"
#include "app/game_types.h"
#include "platform/adsdk/reward_kind.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "play/game_play_script.h"
#include "shell/common/game_events.h"
#include "shell/menu/main_menu_script.h"
#include "shell/progress/database_manager.h"
#include "shell/selection/character_selection.h"
#include "shell/selection/level_selection_script.h"

namespace pk {
namespace {

// gtest calls SetUp and TearDown once around the test, and the table test calls them again between
// rows, so neither may leave anything behind. The registry is carried over; the store, the engine
// and the event list start anew.
class RewardGrantsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::setEcho(false);
    registerGameTypes(registry);  // again for each case: nothing doubles
    // Replacing the store frees the old one, so TearDown has to detach Prefs first.
    store = PrefStore::inMemory();
    Prefs::use(store.get());
    Time::reset();
    LevelSelectionScript::currentModeName = "forest";
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    told.clear();
    engine->events().listen<RewardGranted>([this](const RewardGranted& e) { told.push_back(e); });
    Prefs::setInt("Cash", 1000);
    // SkipLevel is checked on these two keys: 2 and 2 become 3 and 3 with the level open and stay
    // as they are with it gone.
    Prefs::setInt("forestLevel", 2);
    Prefs::setInt("forestModeT_Levels", 2);
  }
  void TearDown() override {
    // These references and the Data_GP fields are static and outlive the engine, so a leftover
    // would reach the next row or test.
    MainMenuScript::instance = {};
    CharacterSelection::instance = {};
    StoreScript::instance = {};
    engine.reset();
    Data_GP::AdType = 0;
    Data_GP::requestedKinds = 0;
    LevelSelectionScript::currentModeName.clear();
    Prefs::use(nullptr);
    Time::reset();
    Log::setEcho(true);
  }
  Object* spawnPlain(const char* name) {
    Object proto(name);
    return engine->instantiate(proto);
  }
  // The active flag is set on the prototype before it is instantiated, so the engine's copy is
  // made inactive from the start. The pointer returned is to that copy, not to the prototype,
  // which dies on return.
  template <class T>
  T* spawn(const char* name, bool active = true) {
    Object proto(name);
    proto.addComponent<T>();
    proto.setActive(active);
    return engine->instantiate(proto)->getComponent<T>();
  }
  // The four screens that own grants, open, with the labels and panels their grants touch.
  void openScreens() {
    menu = spawn<MainMenuScript>("Menu", false);  // its own start steps are not under test
    menu->cashText = spawn<Text>("MenuCash");
    // DoubleDailyReward pays this on top of the 1000 in the store, hence the 1300 its open row
    // expects.
    menu->doubleCash = 300;
    // An inactive screen is registered by hand; the level below is spawned active and must be
    // registered once the frame has run.
    MainMenuScript::instance = menu;
    characters = spawn<CharacterSelection>("Characters", false);
    characters->cashText = spawn<Text>("CharacterCash");
    CharacterSelection::instance = characters;
    shop = spawn<StoreScript>("Store", false);
    // One store row that needs 3 videos and carries a reward of 200: a single video only moves its
    // count to 1, so cash stays at 1000.
    shop->numberOfvideo = {3};
    shop->reward = {200};
    shop->CurrentVideoNo = 0;
    StoreScript::instance = shop;
    level = spawn<GamePlayScript>("LevelController");
    level->LevelTime = {60, 60, 60};
    level->LadyCharacterPanel = spawnPlain("LadyPanel");
    level->HealthVideoBtn = spawn<Button>("HealthOffer");
    level->TimeVideoBtn = spawn<Button>("TimeOffer");
    level->TotalCoinsText = spawn<Text>("Total");
    // DoubleLevelCash adds these 100 once more: the total reads 200 and the balance 1100.
    level->totalCoins = 100;
    engine->frame(0.01f);  // the level wakes and starts
    ASSERT_EQ(GamePlayScript::instance.get(), level);
  }

  Registry registry;
  std::unique_ptr<PrefStore> store = PrefStore::inMemory();
  std::unique_ptr<Engine> engine;
  std::vector<RewardGranted> told;
  // Set only by openScreens and not cleared by TearDown, after which they point at destroyed
  // objects. Rows with the screen gone must therefore use none or a lambda that reads Prefs.
  MainMenuScript* menu = nullptr;
  CharacterSelection* characters = nullptr;
  StoreScript* shop = nullptr;
  GamePlayScript* level = nullptr;
};

}  // namespace

namespace {

TEST_F(RewardGrantsTest, EveryKindWithItsScreenOpenAndGone) {
  enum class Screen { Open, GoneAsked, GoneNotAsked };
  struct Case {
    RewardKind kind;
    Screen screen;
    int cash;            // the balance after the grant (1000 before)
    bool screenPresent;  // what RewardGranted tells
    // Gets the fixture as an argument because the table is built before openScreens has made the
    // screens of the row.
    std::function<std::string(RewardGrantsTest&)> seen;  // the grant's other traces
    const char* expected;
  };
  auto none = [](RewardGrantsTest&) { return std::string(); };
  auto menuCash = [](RewardGrantsTest& t) { return t.menu->cashText->text; };
  auto characterCash = [](RewardGrantsTest& t) { return t.characters->cashText->text; };
  auto storeRow = [](RewardGrantsTest&) {
    return std::to_string(Prefs::getInt("GetWatchVideo0", 0));
  };
  auto lady = [](RewardGrantsTest&) {
    return std::to_string(Prefs::getInt("Character1Status", 0));
  };
  auto ladyPanel = [](RewardGrantsTest& t) {
    return std::to_string(Prefs::getInt("Character1Status", 0)) +
           (t.level->LadyCharacterPanel->activeSelf() ? " panel shown" : " panel hidden");
  };
  auto levelTotal = [](RewardGrantsTest& t) { return t.level->TotalCoinsText->text; };
  auto nextLevel = [](RewardGrantsTest&) {
    return std::to_string(Prefs::getInt("forestLevel", 0)) + " " +
           std::to_string(Prefs::getInt("forestModeT_Levels", 0));
  };
  auto healthOffer = [](RewardGrantsTest& t) {
    return std::string(t.level->HealthVideoBtn->object().activeSelf() ? "shown" : "hidden");
  };
  auto clock = [](RewardGrantsTest& t) {
    return std::to_string(static_cast<int>(GamePlayScript::currentTime)) +
           (t.level->TimeVideoBtn->object().activeSelf() ? " offer shown" : " offer hidden");
  };
  // With the screen gone, the kinds differ. Cash and CashForCharacters pay 500 even when not asked
  // for. MenuCash, CharacterCash, StoreRow, MenuBigCash and UnlockLady still take effect, but only
  // if asked for. DoubleLevelCash, SkipLevel, DoubleDailyReward, LevelHealth and LevelTime need
  // their screen.
  const Case cases[] = {
      {RewardKind::None, Screen::Open, 1000, false, none, ""},
      {RewardKind::LevelOffer, Screen::Open, 1000, false, none, ""},
      {RewardKind::MenuCash, Screen::Open, 1500, true, menuCash, "1500"},
      {RewardKind::MenuCash, Screen::GoneAsked, 1500, false, none, ""},
      {RewardKind::MenuCash, Screen::GoneNotAsked, 1000, false, none, ""},
      {RewardKind::CharacterCash, Screen::Open, 1500, true, characterCash, "1500"},
      {RewardKind::CharacterCash, Screen::GoneAsked, 1500, false, none, ""},
      {RewardKind::CharacterCash, Screen::GoneNotAsked, 1000, false, none, ""},
      {RewardKind::StoreRow, Screen::Open, 1000, true, storeRow, "1"},
      {RewardKind::StoreRow, Screen::GoneAsked, 1000, false, storeRow, "1"},
      {RewardKind::StoreRow, Screen::GoneNotAsked, 1000, false, storeRow, "0"},
      {RewardKind::Cash, Screen::Open, 1500, false, none, ""},
      {RewardKind::Cash, Screen::GoneNotAsked, 1500, false, none, ""},
      {RewardKind::CashForCharacters, Screen::Open, 1500, true, characterCash, "1500"},
      {RewardKind::CashForCharacters, Screen::GoneNotAsked, 1500, false, none, ""},
      {RewardKind::MenuBigCash, Screen::Open, 2500, true, menuCash, "2500"},
      {RewardKind::MenuBigCash, Screen::GoneAsked, 2500, false, none, ""},
      {RewardKind::MenuBigCash, Screen::GoneNotAsked, 1000, false, none, ""},
      {RewardKind::UnlockLady, Screen::Open, 1000, true, ladyPanel, "1 panel hidden"},
      {RewardKind::UnlockLady, Screen::GoneAsked, 1000, false, lady, "1"},
      {RewardKind::UnlockLady, Screen::GoneNotAsked, 1000, false, lady, "0"},
      {RewardKind::DoubleLevelCash, Screen::Open, 1100, true, levelTotal, "200"},
      {RewardKind::DoubleLevelCash, Screen::GoneAsked, 1000, false, none, ""},
      {RewardKind::SkipLevel, Screen::Open, 1000, true, nextLevel, "3 3"},
      {RewardKind::SkipLevel, Screen::GoneAsked, 1000, false, nextLevel, "2 2"},
      {RewardKind::DoubleDailyReward, Screen::Open, 1300, true, menuCash, "1300"},
      {RewardKind::DoubleDailyReward, Screen::GoneAsked, 1000, false, none, ""},
      {RewardKind::LevelHealth, Screen::Open, 1000, true, healthOffer, "hidden"},
      {RewardKind::LevelHealth, Screen::GoneAsked, 1000, false, none, ""},
      {RewardKind::LevelTime, Screen::Open, 1000, true, clock, "360 offer hidden"},
      {RewardKind::LevelTime, Screen::GoneAsked, 1000, false, none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(toInt(c.kind)) +
                 (c.screen == Screen::Open        ? " screen open"
                  : c.screen == Screen::GoneAsked ? " screen gone, asked for"
                                                  : " screen gone, not asked for"));
    // Runs on the first row too, undoing gtest's own SetUp, so each row starts from 1000 cash and
    // an empty event list.
    TearDown();
    SetUp();
    if (c.screen == Screen::Open) openScreens();
    // Stands in for a store request whose screen is gone, with the same row, target and reward as
    // openScreens uses. The values are set for the not-asked rows as well, so the 0 expected there
    // comes from requestedKinds alone.
    StoreScript::lastRequestedRow = 0;
    StoreScript::lastRowTarget = 3;
    StoreScript::lastRowReward = 200;
    // ~0 sets every bit, so open rows count as asked for too. With its screen gone, MenuCash then
    // brings the balance to 1500, against 1000 when the mask is 0.
    Data_GP::requestedKinds = c.screen == Screen::GoneNotAsked ? 0 : ~0;
    Data_GP::AdType = toInt(c.kind);
    // Taken before the reward, so front() is the first line logged from the reward on.
    const std::size_t mark = Log::cursor();
    Data_GP::RewardedAdWatched();
    EXPECT_EQ(Log::since(mark).front().text, "Reward Received");
    EXPECT_EQ(DatabaseManager::GetCash(), c.cash);
    EXPECT_EQ(c.seen(*this), c.expected);
    // One event is told for each reward, even for None, which grants nothing. The assertion also
    // stops the test before told[0] is read from an empty list.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, c.kind);
    EXPECT_EQ(told[0].screenPresent, c.screenPresent);
  }
}

}  // namespace
}  // namespace pk
