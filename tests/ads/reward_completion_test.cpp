// A rewarded-video request carries what a watched video does for the one that asked. It runs
// only for the video of that request, while the asker still exists and the stored kind is still
// the request's; every other reward takes the kind's registered grant (the fallback).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/data_gp.h"
#include "app/game_types.h"
#include "platform/adsdk/rewarded_request.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "shell/common/game_events.h"
#include "shell/progress/database_manager.h"
#include "shell/selection/character_selection.h"

namespace pk {
namespace {

// Asks for a video of `kind` carrying its own grant, which only counts.
class Asker : public Component {
 public:
  int granted = 0;
  void Ask(RewardKind kind, RewardedRequest::Order order = RewardedRequest::Order::KindFirst) {
    RewardedRequest::request(kind, *this, &Asker::Grant, order);
  }
  void Grant() { ++granted; }
};

class RewardCompletionTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::setEcho(false);
    registerGameTypes(registry);
    registry.add<Asker>("Asker");
    Prefs::use(store.get());
    Time::reset();
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    told.clear();
    engine->events().listen<RewardGranted>([this](const RewardGranted& e) { told.push_back(e); });
    Prefs::setInt("Cash", 1000);
    Object proto("Asker");
    proto.addComponent<Asker>();
    asker = engine->instantiate(proto)->getComponent<Asker>();
  }
  void TearDown() override {
    CharacterSelection::instance = {};
    engine.reset();
    Data_GP::AdType = 0;
    Data_GP::requestedKinds = 0;
    Prefs::use(nullptr);
    Time::reset();
    Log::setEcho(true);
  }

  Registry registry;
  std::unique_ptr<PrefStore> store = PrefStore::inMemory();
  std::unique_ptr<Engine> engine;
  std::vector<RewardGranted> told;
  Asker* asker = nullptr;
};

TEST_F(RewardCompletionTest, TheRequestsOwnGrantRunsOnlyForItsVideo) {
  // The asker asks for the character screen's cash (kind 5) with its own grant. With no
  // character screen open, that kind's registered grant pays 500 cash instead.
  struct Case {
    const char* what;
    std::function<void(RewardCompletionTest&)> between;  // after the ask, before the reward
    int rewards;                                         // videos reported watched
    int granted;                                         // the asker's own grant
    int cash;                                            // 1000 before
    std::vector<bool> screenPresent;                     // RewardGranted, per reward
  };
  const Case cases[] = {
      {"watched", [](auto&) {}, 1, 1, 1000, {true}},
      {"asked again, asking first and storing the kind after",
       [](auto& t) { t.asker->Ask(RewardKind::CharacterCash, RewardedRequest::Order::AskFirst); },
       1,
       1,
       1000,
       {true}},
      {"the asker gone before the reward",
       [](auto& t) {
         t.engine->destroyImmediate(&t.asker->object());
         t.asker = nullptr;
       },
       1,
       0,
       1500,
       {false}},
      {"a later request of a scene's reward control (kind 7)",
       [](auto&) { RewardedRequest::request(RewardKind::Cash); },
       1,
       0,
       1500,
       {false}},
      {"the kind stored by a scene itself (kind 9, never asked for)",
       [](auto&) { Data_GP::AdType = 9; },
       1,
       0,
       1000,
       {false}},
      {"a late second reward of the same video", [](auto&) {}, 2, 1, 1500, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    asker->Ask(RewardKind::CharacterCash);
    c.between(*this);
    for (int i = 0; i < c.rewards; ++i) Data_GP::RewardedAdWatched();
    if (asker) {
      EXPECT_EQ(asker->granted, c.granted);
    }
    EXPECT_EQ(DatabaseManager::GetCash(), c.cash);
    ASSERT_EQ(told.size(), c.screenPresent.size());
    for (std::size_t i = 0; i < told.size(); ++i)
      EXPECT_EQ(told[i].screenPresent, c.screenPresent[i]) << "reward " << i;
  }
}

TEST_F(RewardCompletionTest, TheCharacterScreenGrantsOnItselfThroughItsRequest) {
  // The screen that asked is paid even when the class-wide instance names no screen: the grant
  // came with the request, not from a lookup of the kind's screen.
  Object proto("Characters");
  proto.addComponent<CharacterSelection>();
  proto.setActive(false);
  auto* screen = engine->instantiate(proto)->getComponent<CharacterSelection>();
  screen->cashText = engine->instantiate(Object("CashText"))->addComponent<Text>();
  screen->ShowRewardedVideo();
  CharacterSelection::instance = {};
  Data_GP::RewardedAdWatched();
  EXPECT_EQ(DatabaseManager::GetCash(), 1500);
  EXPECT_EQ(screen->cashText->text, "1500");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].screenPresent);
}

}  // namespace
}  // namespace pk
