// Pointer and back-key routing of the UI view, without a window: taps reach the topmost active,
// interactable button; sliders follow a drag; a dialog's scrim shields what lies below.
#include "platform/view/ui_view.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/slider.h"
#include "tests/fixtures/fixture_components.h"

namespace pk {
namespace {

class UiViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
    Time::reset();
    engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    ASSERT_TRUE(engine->scenes().loadNow("UiInput"));
    probe = engine->scenes().findFirst<fixture::InvokeProbe>();
    scene = engine->scenes().activeScene();
    build();
  }
  void TearDown() override {
    engine.reset();
    Log::setEcho(true);
  }
  void build() { view.build(window, 0.0f, list); }
  // One frame of input: the pointer moves to `at` (reference pixels), then goes down or up.
  void pointer(glm::vec2 at, bool down) {
    input.beginFrame();
    input.pointerMoved(at * (window.x / 1280.0f));
    input.pointerButton(PointerButton::Primary, down);
    view.handleInput(input);
    build();
  }
  void tap(glm::vec2 at) {
    pointer(at, true);
    pointer(at, false);
  }
  void back() {
    input.beginFrame();
    input.key(Key::Escape, true);
    view.handleInput(input);
    input.beginFrame();
    input.key(Key::Escape, false);
    build();
  }
  Object* find(const char* path) { return scene->findPath(path); }

  Registry registry;
  std::unique_ptr<Engine> engine;
  fixture::InvokeProbe* probe = nullptr;
  Scene* scene = nullptr;
  UiView view;
  UiDrawList list;
  InputState input;
  glm::vec2 window{1920.0f, 1080.0f};  // 1.5x the reference: taps are scaled too
};

TEST_F(UiViewTest, TapsReachTheTopmostButtonOnly) {
  tap({200, 150});  // where Over covers Under
  EXPECT_EQ(probe->fired, 1);
  EXPECT_TRUE(find("Canvas/Under")->activeSelf());
  tap({120, 110});  // Under alone
  EXPECT_FALSE(find("Canvas/Under")->activeSelf());
}

TEST_F(UiViewTest, ATapNeedsDownAndUpOnTheSameButtonWhileItIsInteractable) {
  pointer({200, 150}, true);
  pointer({700, 600}, false);  // slid off before letting go
  EXPECT_EQ(probe->fired, 0);
  find("Canvas/Over")->getComponent<Button>()->interactable = false;
  build();
  tap({330, 210});  // Over only (Under ends at 300)
  EXPECT_EQ(probe->fired, 0);
}

TEST_F(UiViewTest, SlidersFollowTheDrag) {
  auto* slider = find("Canvas/Volume")->getComponent<Slider>();
  pointer({100, 420}, true);
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  pointer({300, 420}, true);
  EXPECT_FLOAT_EQ(slider->value, 5.0f);
  pointer({900, 420}, true);  // beyond the end: clamped
  EXPECT_FLOAT_EQ(slider->value, 10.0f);
  pointer({900, 420}, false);
}

TEST_F(UiViewTest, BackKeyClosesTheTopDialogButNotWhatItCovers) {
  find("Canvas/Dialog")->setActive(true);
  build();
  tap({200, 150});  // the scrim blocks the buttons below
  EXPECT_EQ(probe->fired, 0);
  back();
  EXPECT_FALSE(find("Canvas/Dialog")->activeSelf());
  EXPECT_TRUE(find("Canvas/Under")->activeSelf());
  back();  // now the screen's own back button
  EXPECT_FALSE(find("Canvas/Under")->activeSelf());
}

// The view keeps what it found in the trees between frames: every kind of change to them must
// be seen by the next build, and nothing removed may still be reached.
TEST_F(UiViewTest, TreeChangesReachTheNextBuild) {
  const glm::vec2 overOnly{330 * 1.5f, 210 * 1.5f};  // Over alone (Under ends at 300)
  const struct {
    const char* change;
    std::function<void(UiViewTest&)> apply;
    const char* expectedAtOverOnly;  // path of what hit() finds there afterwards, "" for none
  } cases[] = {
      {"element removed",
       [](UiViewTest& t) {
         t.engine->destroy(t.find("Canvas/Over"));
         t.engine->frame(0.0f);
       },
       ""},
      {"its button removed",
       [](UiViewTest& t) {
         t.engine->destroy(t.find("Canvas/Over")->getComponent<Button>());
         t.engine->frame(0.0f);
       },
       ""},  // its image takes no pointer
      {"moved under the hidden dialog",
       [](UiViewTest& t) { t.find("Canvas/Over")->setParent(t.find("Canvas/Dialog"), false); }, ""},
      {"a copy placed on top",
       [](UiViewTest& t) {
         Object* copy = t.engine->instantiate(*t.find("Canvas/Over"), t.find("Canvas"));
         copy->setName("Copy");
       },
       "Canvas/Copy"},
      {"a button added to a plain element",
       [](UiViewTest& t) {
         t.engine->destroy(t.find("Canvas/Over")->getComponent<Button>());
         t.engine->destroy(t.find("Canvas/Over")->getComponent<Image>());
         t.engine->frame(0.0f);
         t.build();
         ASSERT_EQ(t.view.hit({330 * 1.5f, 210 * 1.5f}), nullptr);
         t.find("Canvas/Over")->addComponent<Button>();
       },
       "Canvas/Over"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    ASSERT_EQ(view.hit(overOnly), find("Canvas/Over")) << c.change;
    c.apply(*this);
    build();
    Object* got = view.hit(overOnly);
    const std::string path = got ? got->path() : "";
    EXPECT_EQ(path, c.expectedAtOverOnly) << c.change;
  }
}

// A phone's fingers: the first drives the pointer, the others are touches of their own, so a
// thumb on the joystick and another on Jump work at once (run and jump).
class UiViewTouchTest : public UiViewTest {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
    Time::reset();
    engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    ASSERT_TRUE(engine->scenes().loadNow("UiTouch"));
    scene = engine->scenes().activeScene();
    stick = find("Canvas/Stick")->getComponent<Joystick>();
    jump = find("Canvas/Jump")->getComponent<HoldButton>();
    build();
  }
  // The window point of a reference point.
  glm::vec2 at(glm::vec2 reference) const { return reference * (window.x / 1280.0f); }
  // One frame: what `change` feeds, then the view's routing and a new layout.
  template <class F>
  void frame(F change) {
    input.beginFrame();
    change();
    view.handleInput(input);
    build();
  }
  Joystick* stick = nullptr;
  HoldButton* jump = nullptr;
};

TEST_F(UiViewTouchTest, ASecondFingerHoldsJumpWhileTheFirstSteers) {
  frame([&] {
    input.pointerMoved(at({220, 520}));
    input.pointerButton(PointerButton::Primary, true);
  });
  frame([&] { input.pointerMoved(at({220, 440})); });  // 80 up: full forward
  EXPECT_NEAR(stick->value.y, 1.0f, 1e-4f);
  frame([&] { input.touchDown(7, at({1060, 560})); });
  EXPECT_TRUE(jump->held);
  EXPECT_NEAR(stick->value.y, 1.0f, 1e-4f) << "the stick keeps its finger";
  frame([&] { input.touchUp(7, at({1060, 560})); });
  EXPECT_FALSE(jump->held);
  EXPECT_NEAR(stick->value.y, 1.0f, 1e-4f);
}

TEST_F(UiViewTouchTest, ASecondFingerSteersAndItsLiftLetsGoOfTheStick) {
  frame([&] {
    input.pointerMoved(at({1060, 560}));
    input.pointerButton(PointerButton::Primary, true);
  });
  EXPECT_TRUE(jump->held);
  frame([&] { input.touchDown(3, at({220, 520})); });
  frame([&] { input.touchMoved(3, at({260, 520})); });  // 40 right: half way
  EXPECT_NEAR(stick->value.x, 0.5f, 1e-4f);
  EXPECT_TRUE(jump->held);
  frame([&] { input.touchUp(3, at({260, 520})); });
  EXPECT_EQ(stick->value, glm::vec2(0.0f));
  EXPECT_TRUE(jump->held) << "the pointer's finger is still on Jump";
}

TEST_F(UiViewTouchTest, FurtherFingersTapNoButtonAndFingersPastTheLimitAreIgnored) {
  frame([&] {
    input.pointerMoved(at({220, 520}));
    input.pointerButton(PointerButton::Primary, true);
  });
  frame([&] { input.touchDown(1, at({700, 150})); });
  frame([&] { input.touchUp(1, at({700, 150})); });
  EXPECT_TRUE(find("Canvas/Menu")->activeSelf()) << "a resting thumb pressed a menu button";
  // Every slot taken away from Jump: one finger more is not seen.
  frame([&] {
    for (std::int64_t id = 10; id < 10 + static_cast<std::int64_t>(InputState::kMaxTouches); ++id)
      input.touchDown(id, at({700, 300}));
    input.touchDown(99, at({1060, 560}));
  });
  EXPECT_FALSE(jump->held);
}

// A mouse drag of the camera's look area holds the pointer (the window hides it and reads its
// movement unbounded) until the button comes up, and never over a panel, for a finger, or on a
// drag area that does not ask for it.
class UiViewLookTest : public UiViewTest {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
    Time::reset();
    engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    ASSERT_TRUE(engine->scenes().loadNow("UiLook"));
    scene = engine->scenes().activeScene();
    build();
  }
  // One frame: the pointer at `reference` (moved by a mouse or a finger), down or up.
  void press(glm::vec2 reference, bool down, bool finger) {
    input.beginFrame();
    input.pointerMoved(reference * (window.x / 1280.0f));
    input.pointerButton(PointerButton::Primary, down);
    if (finger)
      input.touched();
    else
      input.mouseUsed();
    view.handleInput(input);
    build();
  }
};

TEST_F(UiViewLookTest, AMouseDragOfTheLookHoldsThePointerUntilLetGoOrCovered) {
  const struct {
    const char* name;
    glm::vec2 at;
    bool finger;
    bool holdsAtPress;
    std::function<void(UiViewLookTest&)> midDrag;  // then one more frame, still held down
    bool holdsAfter;
  } cases[] = {
      {"a mouse drag on the look", {640, 300}, false, true, nullptr, true},
      {"a finger's drag on the look", {640, 300}, true, false, nullptr, false},
      {"a drag area that does not hold", {200, 500}, false, false, nullptr, false},
      {"a press on a button", {1150, 70}, false, false, nullptr, false},
      {"a panel comes up over it",
       {640, 300},
       false,
       true,
       [](UiViewLookTest& t) { t.find("Canvas/Panel")->setActive(true); },
       false},
      {"the look goes away",
       {640, 300},
       false,
       true,
       [](UiViewLookTest& t) {
         t.find("Canvas/Look")->getComponent<DragArea>()->setEnabled(false);
       },
       false},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    press(c.at, true, c.finger);
    EXPECT_EQ(view.holdsPointer(), c.holdsAtPress) << c.name;
    if (c.midDrag) {
      c.midDrag(*this);
      build();
    }
    input.beginFrame();
    input.pointerMovedBy({-900.0f, 40.0f});  // far past the window's left edge
    view.handleInput(input);
    EXPECT_EQ(view.holdsPointer(), c.holdsAfter) << c.name;
    EXPECT_EQ(input.pointerPosition(), c.at * (window.x / 1280.0f)) << "held in place";
    press(c.at, false, c.finger);
    EXPECT_FALSE(view.holdsPointer()) << c.name << ": the button came up";
  }
}

}  // namespace
}  // namespace pk
