// The on-screen controls and the one input they make: the joystick's knob and value from a drag,
// held buttons, and keyboard, gamepad and screen merged with press edges frame by frame.
#include "platform/ui/play_controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_types.h"

namespace pk {
namespace {

class PlayControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUiTypes(registry);
    Log::setEcho(false);
    Time::reset();
    Input::install(&input);
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    Object stick("Stick");
    stick.addComponent<Joystick>();
    joystick = engine->instantiate(stick)->getComponent<Joystick>();
    Object knobProto("Knob");
    knobProto.addComponent<UiRect>()->position = glm::vec2(5.0f, 7.0f);
    knob = engine->instantiate(knobProto)->getComponent<UiRect>();
    joystick->knob = &knob->object();
    joystick->radius = 80.0f;
    Object jumpProto("Jump");
    jumpProto.addComponent<HoldButton>();
    jump = engine->instantiate(jumpProto)->getComponent<HoldButton>();
    Object root("Controls");
    root.addComponent<PlayControls>();
    controls = engine->instantiate(root)->getComponent<PlayControls>();
    controls->joystick = joystick;
    controls->jumpButton = jump;
  }
  void TearDown() override {
    engine.reset();
    Input::install(nullptr);
    Time::reset();
    Log::setEcho(true);
  }
  // One frame with the input as set; edges are cleared for the next.
  void frame() {
    engine->frame(1.0f / 60.0f);
    input.beginFrame();
  }
  Registry registry;
  InputState input;
  std::unique_ptr<Engine> engine;
  Joystick* joystick = nullptr;
  UiRect* knob = nullptr;
  HoldButton* jump = nullptr;
  PlayControls* controls = nullptr;
};

TEST_F(PlayControlsTest, JoystickFollowsTheDragWithinItsRadius) {
  struct Case {
    glm::vec2 drag;   // reference pixels, y down
    glm::vec2 value;  // x right, y up
    glm::vec2 knobAt;
  };
  const Case cases[] = {
      {{40, 0}, {0.5f, 0}, {45, 7}},
      {{0, -80}, {0, 1}, {5, -73}},
      {{300, 400}, {0.6f, -0.8f}, {53, 71}},  // clamped to the rim, direction kept
      {{-20, 20}, {-0.25f, -0.25f}, {-15, 27}},
  };
  for (const Case& c : cases) {
    joystick->BeginDrag();
    joystick->Drag(c.drag * 0.5f);
    joystick->Drag(c.drag * 0.5f);
    EXPECT_NEAR(joystick->value.x, c.value.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(joystick->value.y, c.value.y, 1e-5f);
    EXPECT_NEAR(knob->position.x, c.knobAt.x, 1e-3f);
    EXPECT_NEAR(knob->position.y, c.knobAt.y, 1e-3f);
    joystick->EndDrag();
    EXPECT_EQ(joystick->value, glm::vec2(0.0f));
    EXPECT_EQ(knob->position, glm::vec2(5.0f, 7.0f)) << "the knob goes home";
  }
  // Past the rim, turning back moves the knob at once (the drag is kept on the rim).
  joystick->BeginDrag();
  joystick->Drag({500, 0});
  joystick->Drag({-40, 0});
  EXPECT_NEAR(joystick->value.x, 0.5f, 1e-5f);
  joystick->Drag({std::nanf(""), 0});
  EXPECT_NEAR(joystick->value.x, 0.5f, 1e-5f) << "a broken drag event is ignored";
  // Disabled: released, and drags do nothing until enabled again.
  joystick->setEnabled(false);
  EXPECT_EQ(joystick->value, glm::vec2(0.0f));
  joystick->BeginDrag();
  joystick->Drag({40, 0});
  EXPECT_EQ(joystick->value, glm::vec2(0.0f));
  EXPECT_FALSE(joystick->dragging);
}

TEST_F(PlayControlsTest, OneInputFromKeysPadAndScreenWithPressEdges) {
  frame();  // the controls start
  input.key(Key::D, true);
  input.key(Key::W, true);
  frame();
  PlayerInput in = PlayControls::current();
  EXPECT_NEAR(in.move.x, 0.70710677f, 1e-5f) << "a diagonal is no faster than straight ahead";
  EXPECT_NEAR(in.move.y, 0.70710677f, 1e-5f);
  // The dragged stick wins over the keys while it is held.
  joystick->BeginDrag();
  joystick->Drag({-80, 0});
  frame();
  EXPECT_EQ(PlayControls::current().move, glm::vec2(-1.0f, 0.0f));
  joystick->EndDrag();
  input.key(Key::D, false);
  input.key(Key::W, false);
  frame();
  EXPECT_EQ(PlayControls::current().move, glm::vec2(0.0f));

  struct Press {
    const char* what;
    std::function<void(bool)> hold;
    bool PlayerInput::*held;
    bool PlayerInput::*pressed;
  };
  const Press presses[] = {
      {"Space", [&](bool d) { input.key(Key::Space, d); }, &PlayerInput::jumpHeld,
       &PlayerInput::jumpPressed},
      {"pad south", [&](bool d) { input.gamepadButton(GamepadButton::South, d); },
       &PlayerInput::jumpHeld, &PlayerInput::jumpPressed},
      {"screen jump", [&](bool d) { d ? jump->Press() : jump->Release(); }, &PlayerInput::jumpHeld,
       &PlayerInput::jumpPressed},
      {"C", [&](bool d) { input.key(Key::C, d); }, &PlayerInput::crouchHeld,
       &PlayerInput::crouchPressed},
      {"right Ctrl", [&](bool d) { input.key(Key::RightCtrl, d); }, &PlayerInput::crouchHeld,
       &PlayerInput::crouchPressed},
      {"E", [&](bool d) { input.key(Key::E, d); }, &PlayerInput::actionHeld,
       &PlayerInput::actionPressed},
      {"pad west", [&](bool d) { input.gamepadButton(GamepadButton::West, d); },
       &PlayerInput::actionHeld, &PlayerInput::actionPressed},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    p.hold(true);
    frame();
    EXPECT_TRUE(PlayControls::current().*p.held);
    EXPECT_TRUE(PlayControls::current().*p.pressed);
    frame();
    EXPECT_TRUE(PlayControls::current().*p.held);
    EXPECT_FALSE(PlayControls::current().*p.pressed) << "held, not pressed again";
    p.hold(false);
    frame();
    EXPECT_FALSE(PlayControls::current().*p.held);
  }
  // The gamepad's Start runs the pause bindings once per press.
  Object flagProto("PauseFlag");
  flagProto.addComponent<HoldButton>();
  auto* paused = engine->instantiate(flagProto)->getComponent<HoldButton>();
  Binding pause;
  pause.target = &paused->object();
  pause.type = typeInfoOf<HoldButton>();
  pause.op = pause.type->findOp("Press");
  controls->onPause.push_back(pause);
  input.gamepadButton(GamepadButton::Start, true);
  frame();
  EXPECT_TRUE(paused->held);
  paused->Release();
  frame();
  EXPECT_FALSE(paused->held) << "holding Start pauses once";
  input.gamepadButton(GamepadButton::Start, false);
  // Hidden controls read as released.
  jump->Press();
  frame();
  controls->object().setActive(false);
  EXPECT_FALSE(PlayControls::current().jumpHeld);
}

// The on-screen controls show for touch only: hiding turns off what draws them and what takes
// their touches, under the joysticks and hold buttons alone, and showing again turns on only what
// hiding turned off.
TEST_F(PlayControlsTest, TouchControlsShowForTouchAndHideForTheOtherDevices) {
  Object* root = &controls->object();
  Object* stick = &joystick->object();
  stick->addComponent<Image>();
  stick->addComponent<DragArea>();
  stick->setParent(root);
  Object* jumpObject = &jump->object();
  Image* jumpFace = jumpObject->addComponent<Image>();
  jumpObject->setParent(root);
  Object* label = engine->instantiate(Object("Label"));
  Text* labelText = label->addComponent<Text>();
  label->setParent(jumpObject);
  Image* offAlready = label->addComponent<Image>();
  offAlready->setEnabled(false);  // off by the scene's own choice
  Object* pause = engine->instantiate(Object("Pause"));
  Image* pauseFace = pause->addComponent<Image>();
  Button* pauseButton = pause->addComponent<Button>();
  pause->setParent(root);

  auto shown = [&] {
    return stick->getComponent<Image>()->enabled() && stick->getComponent<DragArea>()->enabled() &&
           jumpFace->enabled() && labelText->enabled();
  };
  auto hidden = [&] {
    return !stick->getComponent<Image>()->enabled() &&
           !stick->getComponent<DragArea>()->enabled() && !jumpFace->enabled() &&
           !labelText->enabled();
  };
  // The hierarchy is built after the controls woke: shown, then left to the automatic mode.
  PlayControls::setTouchMode(TouchControlsMode::Always);
  frame();
  ASSERT_TRUE(shown());
  PlayControls::setTouchMode(TouchControlsMode::Automatic);
  frame();
  EXPECT_TRUE(hidden()) << "no touch yet";
  EXPECT_FALSE(controls->touchShown);
  // What the runner reads and what every player needs stay on.
  EXPECT_TRUE(joystick->enabled());
  EXPECT_TRUE(jump->enabled());
  EXPECT_TRUE(pauseFace->enabled());
  EXPECT_TRUE(pauseButton->enabled());

  input.pointerMoved({100.0f, 600.0f});
  input.pointerButton(PointerButton::Primary, true);
  input.touched();
  frame();
  EXPECT_TRUE(shown());
  EXPECT_FALSE(offAlready->enabled());
  EXPECT_TRUE(controls->touchShown);

  struct Device {
    const char* name;
    std::function<void()> use;
  };
  const Device others[] = {
      {"a key", [&] { input.key(Key::Space, true); }},
      {"the mouse", [&] { input.mouseUsed(); }},
      {"a gamepad button", [&] { input.gamepadButton(GamepadButton::South, true); }},
      {"the gamepad's stick",
       [&] {
         input.gamepadStick({0.0f, 0.9f});
       }},
  };
  for (const Device& d : others) {
    SCOPED_TRACE(d.name);
    input.touched();
    frame();
    ASSERT_TRUE(shown());
    d.use();
    frame();
    EXPECT_TRUE(hidden());
    input.key(Key::Space, false);
    input.gamepadButton(GamepadButton::South, false);
    input.gamepadStick({0.0f, 0.0f});
  }
  // A resting stick that drifts a little is no use of the pad.
  input.touched();
  input.gamepadStick({0.1f, -0.1f});
  frame();
  EXPECT_TRUE(shown());

  PlayControls::setTouchMode(TouchControlsMode::Never);
  frame();
  EXPECT_TRUE(hidden());
  PlayControls::setTouchMode(TouchControlsMode::Always);
  input.key(Key::W, true);
  frame();
  EXPECT_TRUE(shown());
  EXPECT_FALSE(offAlready->enabled());
  PlayControls::setTouchMode(TouchControlsMode::Automatic);
}

TEST_F(PlayControlsTest, TheActionKeyCueStandsInForTheHiddenActionButtonAndNamesTheBoundKey) {
  // The action button (a hold button an action zone shows) with the cue under it.
  Object* root = &controls->object();
  Object* button = engine->instantiate(Object("ActionButton"));
  button->addComponent<HoldButton>();
  Image* face = button->addComponent<Image>();
  button->setParent(root);
  Object* cue = engine->instantiate(Object("KeyCue"));
  Image* cueFace = cue->addComponent<Image>();
  Text* key = cue->addComponent<Text>();
  cue->setParent(button);
  cue->setActive(false);
  controls->actionKeyCue = cue;
  controls->actionKeyText = key;
  const KeyBindings defaults = KeyBindings::active();

  // Built after the controls woke: shown first (no cue then), then left to the automatic mode.
  PlayControls::setTouchMode(TouchControlsMode::Always);
  frame();
  ASSERT_TRUE(face->enabled());
  EXPECT_FALSE(cue->activeSelf()) << "with the touch controls shown the button itself is the cue";
  PlayControls::setTouchMode(TouchControlsMode::Automatic);
  input.key(Key::W, true);
  frame();
  EXPECT_FALSE(controls->touchShown);
  EXPECT_FALSE(face->enabled()) << "the touch button is hidden for a keyboard player";
  EXPECT_TRUE(cue->activeSelf()) << "and the cue shows in its place";
  EXPECT_TRUE(cueFace->enabled()) << "the hiding leaves the cue alone";
  EXPECT_EQ(key->text, "E");
  // The cue is under the button: hidden with it while no zone is in reach.
  button->setActive(false);
  frame();
  EXPECT_FALSE(cue->activeInHierarchy());
  button->setActive(true);

  struct Case {
    const char* what;
    std::function<void()> use;
    bool cueShown;
    const char* text;
  };
  const Case cases[] = {
      {"a touch shows the button itself", [&] { input.touched(); }, false, nullptr},
      {"a rebound key is named",
       [&] {
         KeyBindings b = defaults;
         b.bind(KeyAction::Action, Key::F);
         KeyBindings::setActive(b);
         input.key(Key::W, true);
       },
       true, "F"},
      {"a gamepad names its west button", [&] { input.gamepadButton(GamepadButton::South, true); },
       true, "X"},
      {"back on the keys", [&] { input.key(Key::D, true); }, true, "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.use();
    frame();
    EXPECT_EQ(cue->activeSelf(), c.cueShown);
    EXPECT_EQ(face->enabled(), !c.cueShown);
    if (c.text) {
      EXPECT_EQ(key->text, c.text);
    }
    input.key(Key::W, false);
    input.key(Key::D, false);
    input.gamepadButton(GamepadButton::South, false);
  }
  KeyBindings::setActive(defaults);
}

}  // namespace
}  // namespace pk
