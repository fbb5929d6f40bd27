// Screens that show a state which changes rarely update when it changes, in that same call, and
// cost the frames in between nothing: the character screen's browse arrows and the native-ad
// panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ads/native_ads_controller.h"
#include "app/game_types.h"
#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/first_network.h"
#include "platform/adsdk/reachability.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "shell/selection/character_selection.h"

namespace pk {
namespace {

// Spawns a character screen or a native-ad panel into an engine that the fixture drives by hand,
// and looks at it right after a change as well as after a frame. The helpers set up preferences or
// the simulated ad network first and wake the screen last, because waking is when it reads them.
// Preferences, time and the ad world are process-wide, so set-up and tear-down both reset them to
// keep one test's state out of the next.
class ScreenReactionsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::setEcho(false);
    registerGameTypes(registry);
    Prefs::use(store.get());
    Time::reset();
    AdWorld::dropPending();
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    engine->frame(0.01f);
  }
  void TearDown() override {
    // This reference is static and outlives the fixture, so it is cleared before the engine
    // holding the screens goes. The engine in turn goes while Prefs still points at a live store;
    // the store itself is destroyed later, with the fixture's members.
    CharacterSelection::instance = {};
    engine.reset();
    AdWorld::dropPending();
    AdWorld::setLoadSeconds(savedLoadSeconds);
    Prefs::use(nullptr);
    Time::reset();
    Log::setEcho(true);
  }
  Object* spawnPlain(const char* name) {
    // The prototype is a local that dies on return; what callers keep is the engine's own
    // instance.
    Object proto(name);
    return engine->instantiate(proto);
  }
  // A character screen of `count` runners, showing the stored `selected` (1-based), awake.
  CharacterSelection* characterScreen(int count, int selected) {
    Prefs::setInt("SelectedCharacter", selected);
    Object proto("Characters");
    proto.addComponent<CharacterSelection>();
    // Kept inactive so that the component does not wake before its count and both arrows are set
    // below. The activation at the end then wakes it with everything in place.
    proto.setActive(false);
    auto* screen = engine->instantiate(proto)->getComponent<CharacterSelection>();
    screen->totalCharacters = count;
    screen->right = spawnPlain("Right");
    screen->left = spawnPlain("Left");
    screen->object().setActive(true);
    return screen;
  }
  std::string arrows(const CharacterSelection& s) const {
    // A dash stands for a hidden arrow, so the first of three characters reads "->" and a lone
    // character "--".
    return std::string(s.left->activeSelf() ? "<" : "-") + (s.right->activeSelf() ? ">" : "-");
  }
  // A native-ad panel whose ad loads after `loadSeconds`, enabled (and so requesting) or not.
  Native_AdsController* nativePanel(float loadSeconds, bool active) {
    FirstNetwork::start("test");
    NetReachability::set(Reachability::LocalNetwork);  // the simulated network, nothing sent
    // The delay has to be set before the panel is activated, since activation sends the request
    // that uses it.
    AdWorld::setLoadSeconds(loadSeconds);
    Object proto("Native");
    proto.addComponent<Native_AdsController>();
    proto.setActive(false);
    auto* panel = engine->instantiate(proto)->getComponent<Native_AdsController>();
    panel->nativePanel = spawnPlain("Panel");
    panel->headline = spawnPlain("Headline")->addComponent<Text>();
    panel->object().setActive(active);
    return panel;
  }
  // One frame as the game runs it: the networks' due events first, then the engine's frame.
  void frame(float seconds) {
    AdWorld::tick(seconds);
    engine->frame(seconds);
  }

  Registry registry;
  std::unique_ptr<PrefStore> store = PrefStore::inMemory();
  std::unique_ptr<Engine> engine;
  // Read while the fixture is being constructed, before nativePanel changes the shared value, so
  // that TearDown can put it back.
  float savedLoadSeconds = AdWorld::loadSeconds();
};

TEST_F(ScreenReactionsTest, BrowseArrowsFollowTheShownCharacterInTheSameCall) {
  struct Case {
    const char* what;
    int count, selected;
    std::function<void(CharacterSelection&)> change;  // none: as woken
    const char* arrows;                               // "<>": left and right shown
  };
  // Writes through the type's registered field instead of assigning the member, which is how a set
  // from outside arrives. The ASSERT leaves the lambda alone, so after a failed set the case still
  // goes on to its arrow checks.
  auto setField = [](const char* name, int value) {
    return [name, value](CharacterSelection& s) {
      std::string err;
      ASSERT_TRUE(s.type().findField(name)->set(&s, Value(value), err)) << err;
    };
  };
  // The stored selection counts from 1 but currentCharacter from 0: setting it to 2 with three
  // characters shows the last one, hence "<-". Cutting the count from 3 to 2 while the second is
  // shown makes that one the last, with the same result.
  const Case cases[] = {
      {"woken on the first of three", 3, 1, nullptr, "->"},
      {"woken on the last of three", 3, 3, nullptr, "<-"},
      {"woken with a single character", 1, 1, nullptr, "--"},
      {"browsed right from the first", 3, 1, [](CharacterSelection& s) { s.RightClicked(); }, "<>"},
      {"browsed right onto the last", 3, 2, [](CharacterSelection& s) { s.RightClicked(); }, "<-"},
      {"browsed left onto the first", 3, 2, [](CharacterSelection& s) { s.LeftClicked(); }, "->"},
      {"a refused browse past the end", 3, 3, [](CharacterSelection& s) { s.RightClicked(); },
       "<-"},
      {"the shown character set from outside", 3, 1, setField("currentCharacter", 2), "<-"},
      {"the count set from outside", 3, 2, setField("totalCharacters", 2), "<-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterSelection* screen = characterScreen(c.count, c.selected);
    if (c.change) c.change(*screen);
    // No frame has run since the change, so an arrow updated by a per-frame poll would fail here;
    // the second check shows that a frame does not undo the result.
    EXPECT_EQ(arrows(*screen), c.arrows) << "before any frame";
    frame(0.02f);
    EXPECT_EQ(arrows(*screen), c.arrows) << "after a frame";
    engine->destroyImmediate(&screen->object());
  }
}

TEST_F(ScreenReactionsTest, NativePanelFillsWhenItsAdArrives) {
  struct Case {
    const char* what;
    bool activeWhileLoading;
    bool shownOnArrival;  // in the tick that delivers the ad, before the frame runs
  };
  const Case cases[] = {
      {"live panel", true, true},
      {"panel switched off while its ad loads", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Native_AdsController* panel = nativePanel(0.05f, true);
    // The panel was active first, so its request is already under way when it is switched off.
    if (!c.activeWhileLoading) panel->object().setActive(false);
    // The ad takes 0.05 s: after this tick 0.03 s have passed and it is still due, after the next
    // 0.06 s and it has arrived. Ticking the ad world alone leaves the engine's frame out, so the
    // panel has to react to the delivery itself.
    AdWorld::tick(0.03f);
    EXPECT_FALSE(panel->nativePanel->activeSelf()) << "nothing before the ad";
    AdWorld::tick(0.03f);
    EXPECT_EQ(panel->adStatus, AdStatus::Loaded);
    EXPECT_EQ(panel->nativePanel->activeSelf(), c.shownOnArrival);
    EXPECT_EQ(panel->unifiedNativeAdLoaded, !c.shownOnArrival) << "an ad waits only while off";
    if (!c.activeWhileLoading) {
      panel->object().setActive(true);  // the waiting ad shows as the panel comes back
      EXPECT_TRUE(panel->nativePanel->activeSelf());
      EXPECT_FALSE(panel->unifiedNativeAdLoaded);
    }
    EXPECT_NE(panel->headline->text.find("Test ad"), std::string::npos);
    engine->destroyImmediate(&panel->object());
    AdWorld::dropPending();
  }
}

TEST_F(ScreenReactionsTest, TheScreensAddNothingToTheFrame) {
  const std::size_t before = engine->updatingCount();
  characterScreen(3, 1);
  nativePanel(0.05f, true);
  // One frame runs before counting, so that an object joining the per-frame updates during its
  // first frame would be counted too.
  frame(0.02f);
  EXPECT_EQ(engine->updatingCount(), before)
      << "neither the character screen nor the native-ad panel runs each frame";
}

}  // namespace
}  // namespace pk
