// The level controller and the typists on tiny hand-built levels: bad level data (a short or
// broken LevelTime, a stored level outside 1..10), stories typed by whole characters in game
// time, the stand-alone typist and the objective panel's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_types.h"
#include "play/game_play_script.h"
#include "play/objective_panel_script.h"
#include "play/play_text.h"
#include "play/play_types.h"
#include "play/utf8_steps.h"
#include "shell/common/game_events.h"
#include "shell/selection/level_selection_script.h"

namespace pk {
namespace {

// Drives the level controller, the typists and the objective panel inside a real Engine, frame by
// frame with a chosen time step, and checks what they leave in labels, buttons, preferences, the
// log and the level events. SetUp installs an in-memory preference store and the mode "forest",
// spawn() puts single-component objects into the engine, and level() wires a controller to its
// label and button. The stored level and the controller's fields must be in place before the first
// frames() call, because the controller starts in that frame. Time, Prefs, Log and the mode name
// are global, so TearDown puts them back for the next test.
class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUiTypes(registry);
    registerPlayTypes(registry);
    Log::setEcho(false);
    Time::reset();
    Prefs::use(store.get());
    LevelSelectionScript::currentModeName = "forest";
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
  }
  // The engine goes first, so its objects are destroyed while the store and the mode name are
  // still in place.
  void TearDown() override {
    engine.reset();
    Prefs::use(nullptr);
    LevelSelectionScript::currentModeName.clear();
    Time::reset();
    Log::setEcho(true);
  }
  // The prototype is a local that dies on return; the pointer handed back belongs to the object
  // the engine made from it, so it dangles once the engine is reset.
  template <class T>
  T* spawn(const char* name, bool active = true) {
    Object proto(name);
    proto.addComponent<T>();
    proto.setActive(active);
    return engine->instantiate(proto)->getComponent<T>();
  }
  // A level controller with its story label and start button; start() runs in the next frame.
  GamePlayScript* level(std::vector<float> times, std::string story) {
    label = spawn<Text>("Story");
    // Starts inactive, so a test can tell from activeSelf() when the typing has ended.
    ok = spawn<Button>("OkBtn", false);
    auto* c = spawn<GamePlayScript>("LevelController");
    c->LevelTime = std::move(times);
    c->story = std::move(story);
    c->objectiveText = label;
    c->OkBtn = ok;
    return c;
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
  }
  // Take the cursor before the step under test; lines logged earlier, by another case for
  // instance, are then left out.
  std::string logSince(std::size_t from) const {
    std::string all;
    for (const LogLine& l : Log::since(from)) all += l.text + "\n";
    return all;
  }
  Registry registry;
  std::unique_ptr<PrefStore> store = PrefStore::inMemory();
  std::unique_ptr<Engine> engine;
  // Both are owned by the engine and set by level(); they are stale after an engine reset until
  // level() runs again.
  Text* label = nullptr;
  Button* ok = nullptr;
};

TEST_F(LevelTest, BadLevelDataGetsASoundCountdownAndAWarning) {
  const std::vector<float> ten{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  const float nan = std::nanf("");
  struct Case {
    std::vector<float> times;
    int stored;          // mode + "Level"; 0: absent
    int level;           // the level played
    float clock;         // the countdown it starts from
    const char* warned;  // "" when nothing is wrong
  };
  // Level n takes entry n - 1, so level 3 of ten starts at 30. Without a usable entry there, the
  // last usable one before it serves: level 5 of {10, 20, 30} gets 30, and level 3 of {10, 20,
  // nan, -5} gets 20. An empty list gives 120.
  const Case cases[] = {
      {ten, 3, 3, 30, ""},
      {ten, 10, 10, 100, ""},
      {ten, 11, 10, 100, "stored level 11 of mode \"forest\" is outside 1-10; playing level 10"},
      {ten, 0, 1, 10, "stored level 0 of mode \"forest\" is outside 1-10; playing level 1"},
      {ten, -4, 1, 10, "outside 1-10"},
      {{10, 20, 30}, 5, 5, 30, "LevelTime has 3 entries and no usable one for level 5"},
      {{}, 2, 2, 120, "LevelTime has 0 entries"},
      {{10, 20, nan, -5}, 3, 3, 20, "no usable one for level 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    // The store outlives the engine, so the level left by the previous case has to be deleted for
    // the key to be absent.
    if (c.stored == 0)
      Prefs::deleteKey("forestLevel");
    else
      Prefs::setInt("forestLevel", c.stored);
    const std::size_t mark = Log::cursor();
    GamePlayScript* g = level(c.times, "Go!");
    frames(1, 0.01f);
    EXPECT_EQ(g->currentLevel, c.level);
    // Exact comparison works because the game has not been started, so the frame that just ran
    // took nothing off the countdown.
    EXPECT_EQ(GamePlayScript::currentTime, c.clock);
    // The corrected level is written back: a stored 11 must read 10 afterwards.
    EXPECT_EQ(Prefs::getInt("forestLevel", 0), c.level) << "the level spawner reads the same key";
    const std::string log = logSince(mark);
    if (*c.warned)
      EXPECT_NE(log.find(c.warned), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
  }
}

TEST_F(LevelTest, StoryTypesWholeCharactersAfterTheLabelsTextAndShowsTheButtonAtTheEnd) {
  Prefs::setInt("forestLevel", 1);
  // 3 + 2 + 4 + 1 bytes: no prefix may end inside a character.
  const std::string story = "\xC3\x9C\xE2\x9C\x93\xF0\x9F\x8F\x83!";
  GamePlayScript* g = level({60}, story);
  // Set before the first frame, so the typist finds this text in the label and has to append to
  // it.
  label->text = "Mission: ";
  frames(1, 0.01f);
  std::size_t previous = 0;
  // The limit of 20 frames keeps a typist that never finishes from hanging the test; the checks
  // after the loop then fail.
  for (int i = 0; i < 20 && !ok->object().activeSelf(); ++i) {
    ASSERT_EQ(label->text.rfind("Mission: ", 0), 0u);
    // "Mission: " is 9 bytes long, so the rest is what has been typed so far.
    const std::string typed = label->text.substr(9);
    ASSERT_EQ(story.rfind(typed, 0), 0u) << "typed text is a prefix of the story";
    // Running sums of the characters' lengths, 2, 3, 4 and 1 bytes. A typed size of 3, for
    // example, would mean the second character was cut after its first byte.
    const std::size_t boundaries[] = {0, 2, 5, 9, 10};
    ASSERT_NE(std::find(std::begin(boundaries), std::end(boundaries), typed.size()),
              std::end(boundaries))
        << "typing stopped inside a character after " << typed.size() << " bytes";
    const std::size_t chars = utf8TypedLength(typed);
    EXPECT_GE(chars, previous);
    EXPECT_LE(chars, previous + 1) << "one character per step at this frame rate";
    previous = chars;
    frames(1, 0.01f);
  }
  EXPECT_EQ(label->text, "Mission: " + story);
  EXPECT_TRUE(ok->object().activeSelf());
  EXPECT_FALSE(GamePlayScript::GameStart) << "the start button starts the clock, not the story";
  EXPECT_EQ(g->currentLevel, 1);
}

TEST_F(LevelTest, AHundredCharacterStoryTakesThreeSecondsAndPauseHoldsIt) {
  Prefs::setInt("forestLevel", 1);
  level({60}, std::string(100, 'x'));
  frames(1, 0.01f);  // the level starts; the first character is typed at once
  EXPECT_EQ(label->text, "x");
  frames(100, 0.01f);
  const std::string atOne = label->text;
  Time::setTimeScale(0.0f);
  // Three seconds of frames, enough to type the whole story if the typist ignored the time scale.
  frames(300, 0.01f);
  EXPECT_EQ(label->text, atOne) << "no typing while paused";
  EXPECT_FALSE(ok->object().activeSelf());
  Time::setTimeScale(1.0f);
  frames(197, 0.01f);  // 2.98 s of game time since the start
  EXPECT_FALSE(ok->object().activeSelf());
  // 1 + 100 + 197 + 3 unpaused frames make 3.01 s, just past the 3 s that 100 characters take at
  // 0.03 s each.
  frames(3, 0.01f);
  EXPECT_TRUE(ok->object().activeSelf());
  EXPECT_EQ(label->text.size(), 100u);
}

TEST_F(LevelTest, AnEmptyStoryShowsTheButtonAtOnceWithAWarning) {
  Prefs::setInt("forestLevel", 4);
  const std::size_t mark = Log::cursor();
  // Four entries give level 4 a usable time, so the missing story is what there is to warn about.
  level({60, 60, 60, 60}, "");
  frames(1, 0.01f);
  EXPECT_TRUE(ok->object().activeSelf());
  EXPECT_EQ(label->text, "");
  EXPECT_NE(logSince(mark).find("level 4 of mode \"forest\" has no story"), std::string::npos);
}

TEST_F(LevelTest, StandAloneTypistTakesItsOwnPaceAndButton) {
  auto* text = spawn<Text>("Label");
  auto* button = spawn<Button>("GotIt", false);
  Object proto("Typist");
  // Inactive until its text, label and button are assigned, so it cannot begin typing without
  // them.
  proto.setActive(false);
  proto.addComponent<PlayText>();
  auto* typist = engine->instantiate(proto)->getComponent<PlayText>();
  typist->objectiveText = text;
  typist->gotItButton = button;
  typist->_string = "abcd";
  typist->object().setActive(true);
  frames(1, 0.01f);
  EXPECT_EQ(text->text, "a");
  frames(18, 0.01f);  // 0.19 s: four characters at 0.05 s need 0.2 s
  EXPECT_EQ(text->text, "abcd");
  EXPECT_FALSE(button->object().activeSelf());
  // Now at 0.22 s: the last character came at 0.15 s, and the button follows one full step later,
  // at 0.2 s.
  frames(3, 0.01f);
  EXPECT_TRUE(button->object().activeSelf());
}

TEST_F(LevelTest, ObjectivePanelShowsOneEntryOrNoneWithAWarning) {
  auto* dial = spawn<Image>("Dial", false);
  auto* text = spawn<Text>("Objective");
  auto* panel = spawn<ObjectivePanelScript>("Panel");
  panel->objectiveDial = &dial->object();
  panel->ObjectiveText = text;
  frames(1, 0.01f);
  EXPECT_EQ(ObjectivePanelScript::instance.get(), panel);
  panel->ShowObjectiveText(0);
  EXPECT_TRUE(dial->object().activeSelf());
  EXPECT_EQ(text->text, "Go to the construction side and get the contract from your client");
  struct Case {
    int cLevel;
    const char* shown;
    bool warned;
  };
  panel->ObjTexts = {"first", "", "third"};
  // Levels count from 1 here, so 3 shows the third text. An entry that exists but is empty is
  // shown without a warning; 0, 4 and -7 have no entry, so they clear the label and warn.
  const Case cases[] = {{1, "first", false}, {2, "", false}, {3, "third", false},
                        {0, "", true},       {4, "", true},  {-7, "", true}};
  for (const Case& c : cases) {
    panel->curentLevel = c.cLevel;
    // Old text makes an empty result meaningful: the label must have been cleared, not just left
    // alone.
    text->text = "stale";
    const std::size_t mark = Log::cursor();
    // The argument 99 must not matter; the entry is picked by curentLevel.
    panel->ShowObjectiveTextSecond(99);
    EXPECT_EQ(text->text, c.shown) << c.cLevel;
    EXPECT_EQ(logSince(mark).find("no objective") != std::string::npos, c.warned) << c.cLevel;
  }
  text->text = "stale";
  panel->ShowObjectiveText(5);
  EXPECT_EQ(text->text, "");
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// What listeners of the level's events hear: one LevelStarted at START, one LevelEnded however
// many of the end paths run after it, with the level's figures at that moment.
TEST_F(LevelTest, LevelStartedAndEndedAreToldOncePerRunWithTheLevelsFigures) {
  struct Case {
    const char* name;
    std::vector<const char*> ends;  // what happens after 1 s of running, in order
    float run;                      // seconds run before the ends
    bool passed;
    int cashPaid;
  };
  // A reached level pays 500 plus the 7 points, a failed one nothing, even with points scored.
  // Whichever end comes first decides the result. The last case calls no end itself: 12 s of
  // frames outlast the 10 s countdown.
  const Case cases[] = {
      {"reached", {"reach"}, 1.0f, true, 500 + 7},
      {"reached, then a late failure", {"reach", "fail"}, 1.0f, true, 500 + 7},
      {"failed, then reached", {"fail", "reach"}, 1.0f, false, 0},
      {"time ran out", {}, 12.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine drops the previous case's listeners, which hold references to vectors that no
    // longer exist.
    engine.reset();
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    std::vector<LevelStarted> started;
    std::vector<LevelEnded> ended;
    std::vector<std::string> modes;
    engine->events().listen<LevelStarted>([&](const LevelStarted& e) {
      started.push_back(e);
      modes.emplace_back(e.mode);
    });
    engine->events().listen<LevelEnded>([&](const LevelEnded& e) {
      ended.push_back(e);
      modes.emplace_back(e.mode);
    });
    Prefs::setInt("forestLevel", 2);
    GamePlayScript* g = level({10, 10, 10}, "");
    frames(1, 0.01f);
    // Called after the first frame, in which the controller has started and set its level and
    // countdown.
    g->GameStartFun();
    g->AddPoint(7);
    // Rounded rather than truncated, since 1.0 / 0.05 in floats could land just under 20 and lose
    // a frame.
    frames(static_cast<int>(std::lround(c.run / 0.05f)), 0.05f);
    // No frame runs between two ends, so the second call meets the state exactly as the first one
    // left it.
    for (const char* e : c.ends)
      std::string(e) == "reach" ? g->GameCompleteOnReach() : g->ShowGameOver();
    // Leaves time for a second LevelEnded to show up, which the size check below would catch.
    frames(2, 0.05f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, 2);
    EXPECT_EQ(started[0].countdown, 10.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].level, 2);
    EXPECT_EQ(ended[0].passed, c.passed);
    EXPECT_EQ(ended[0].points, 7);
    EXPECT_EQ(ended[0].cashPaid, c.cashPaid);
    // Play time stops at the countdown: a 12 s run counts as 10 s played with 0 left, a 1 s run as
    // 1 and 9. The tolerance of 0.06 allows for one 0.05 s frame.
    const float played = std::min(c.run, 10.0f);
    EXPECT_NEAR(ended[0].secondsPlayed, played, 0.06f);
    EXPECT_NEAR(ended[0].timeLeft, 10.0f - played, 0.06f);
    // Both listeners append here, so the two entries are the start's mode and then the end's.
    EXPECT_EQ(modes, (std::vector<std::string>{"forest", "forest"}));
  }
}

}  // namespace
}  // namespace pk
