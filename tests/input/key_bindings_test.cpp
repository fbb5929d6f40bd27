// The player's keys: one key per move, a taken key swapped, Escape kept for the back key, names
// both ways, and the bound keys read by the axes and the back key.
#include "platform/input/key_bindings.h"

#include <gtest/gtest.h>

#include "platform/input/key_names.h"
#include "platform/input/look_settings.h"

namespace pk {
namespace {

TEST(KeyBindings, BindingATakenKeySwapsAndNoKeyEverDoesTwoThings) {
  struct Case {
    KeyAction action;
    Key key;
    std::optional<KeyAction> swapped;
    bool bound = true;
  };
  const Case cases[] = {
      {KeyAction::Jump, Key::J, std::nullopt},
      {KeyAction::Duck, Key::J, KeyAction::Jump},   // Jump takes C
      {KeyAction::Forward, Key::Up, std::nullopt},  // an arrow may be bound too
      {KeyAction::Pause, Key::W, std::nullopt},     // W is free: Forward moved to Up
      {KeyAction::Action, Key::E, std::nullopt},    // its own key again: no change
      // Escape stays the back key: free or not, no other move takes it.
      {KeyAction::Back, Key::Escape, std::nullopt, false},
      {KeyAction::Pause, Key::Escape, std::nullopt},
      // With Escape on the pause, a taken key would hand Escape to its move: refused.
      {KeyAction::Pause, Key::J, std::nullopt, false},
      {KeyAction::Pause, Key::P, std::nullopt},
      {KeyAction::Jump, Key::P, KeyAction::Pause},  // the pause off Escape swaps as any move
  };
  KeyBindings b;
  for (const Case& c : cases) {
    const Key before = b.key(c.action);
    EXPECT_EQ(b.canBind(c.action, c.key), c.bound) << keyActionName(c.action);
    EXPECT_EQ(b.bind(c.action, c.key), c.swapped) << keyActionName(c.action);
    EXPECT_EQ(b.key(c.action), c.bound ? c.key : before);
    if (c.swapped) {
      EXPECT_EQ(b.key(*c.swapped), before);
    }
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
      for (std::size_t j = i + 1; j < kKeyActionCount; ++j)
        EXPECT_NE(b.key(static_cast<KeyAction>(i)), b.key(static_cast<KeyAction>(j)))
            << keyActionName(static_cast<KeyAction>(i)) << " and "
            << keyActionName(static_cast<KeyAction>(j)) << " after binding "
            << keyActionName(c.action);
  }
  EXPECT_EQ(b.key(KeyAction::Jump), Key::P);
  EXPECT_EQ(b.key(KeyAction::Pause), Key::C);
  EXPECT_EQ(b.key(KeyAction::Duck), Key::J);
  EXPECT_EQ(b.key(KeyAction::Back), Key::S);
  EXPECT_FALSE(b == KeyBindings{});
}

TEST(KeyNames, EveryNamedKeyReadsBackAndUnknownNamesAreRefused) {
  int named = 0;
  for (int k = 1; k < static_cast<int>(kKeyCount); ++k) {
    const std::string_view name = keyName(static_cast<Key>(k));
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(keyFromName(name), static_cast<Key>(k)) << name;
  }
  EXPECT_GE(named, 26 + 10 + 12 + 15);
  EXPECT_EQ(keyName(Key::Num0), "0");
  EXPECT_EQ(keyName(Key::F12), "F12");
  for (const char* bad : {"", "space", "F13", "AA", "Escape ", "\xff"})
    EXPECT_FALSE(keyFromName(bad)) << bad;
}

TEST(KeyBindings, AxesAndTheBackKeyFollowTheBoundKeys) {
  KeyBindings b;
  b.bind(KeyAction::Forward, Key::I);
  b.bind(KeyAction::Left, Key::J);
  b.bind(KeyAction::Pause, Key::P);
  KeyBindings::setActive(b);
  InputState in;
  in.key(Key::W, true);
  EXPECT_EQ(in.axis(Axis::Vertical), 0.0f) << "W is no move key now";
  in.key(Key::I, true);
  EXPECT_EQ(in.axis(Axis::Vertical), 1.0f);
  in.key(Key::J, true);
  EXPECT_EQ(in.axis(Axis::Horizontal), -1.0f);
  in.key(Key::Up, true);
  EXPECT_EQ(in.axis(Axis::Vertical), 1.0f) << "the arrows always run";
  for (const Key back : {Key::P, Key::Escape}) {
    in.beginFrame();
    EXPECT_FALSE(in.backPressed());
    in.key(back, true);
    EXPECT_TRUE(in.backPressed()) << "the bound pause key, and Escape beside it";
    in.key(back, false);
  }
  KeyBindings::setActive(KeyBindings{});
}

TEST(LookSettings, SensitivityScalesAndInvertYSwapsTheMouseAxes) {
  InputState in;
  in.pointerMoved({100, 100});
  in.pointerButton(PointerButton::Primary, true);
  in.beginFrame();
  in.pointerMoved({110, 90});  // a drag 10 right and 10 up
  const float x = in.axis(Axis::MouseX), y = in.axis(Axis::MouseY);
  EXPECT_GT(x, 0.0f);
  EXPECT_GT(y, 0.0f);
  LookSettings::active().sensitivity = 2.0f;
  EXPECT_FLOAT_EQ(in.axis(Axis::MouseX), 2.0f * x);
  LookSettings::active().invertY = true;
  EXPECT_FLOAT_EQ(in.axis(Axis::MouseY), -2.0f * y);
  LookSettings::active() = LookSettings{};
}

}  // namespace
}  // namespace pk
