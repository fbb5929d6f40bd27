/*
 * Feeds device events by hand into InputState objects and checks what the getters report, with no
 * window or device involved. An event takes effect at once, while beginFrame() ends what belongs
 * to a single frame, such as press and release edges, pointer movement and lifted fingers, and
 * keeps what lasts, such as held keys, the pointer position and a quit request. Where beginFrame()
 * stands among the events therefore decides what a check means. Keys, the movement stick and
 * pointer drags are read through axis(), the right stick through stickLookPixels(), and fingers
 * through their slots.
 */
#include "platform/input/input_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pk {
namespace {

TEST(InputState, PressAndReleaseEdgesLastOneFrame) {
  InputState in;
  in.beginFrame();
  in.key(Key::Space, true);
  in.pointerButton(PointerButton::Primary, true);
  EXPECT_TRUE(in.keyPressed(Key::Space));
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.pointerPressed());

  // A frame with no events: the edges go, while the key and the button still count as held.
  in.beginFrame();
  EXPECT_FALSE(in.keyPressed(Key::Space));
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_FALSE(in.pointerPressed());
  EXPECT_TRUE(in.pointerDown());

  in.key(Key::Space, true);  // a repeat while held is not a new press
  EXPECT_FALSE(in.keyPressed(Key::Space));

  in.key(Key::Space, false);
  in.pointerButton(PointerButton::Primary, false);
  EXPECT_TRUE(in.keyReleased(Key::Space));
  EXPECT_TRUE(in.pointerReleased());
  in.beginFrame();
  EXPECT_FALSE(in.keyReleased(Key::Space));
  EXPECT_FALSE(in.pointerReleased());
  EXPECT_FALSE(in.keyDown(Key::Space));
}

TEST(InputState, PressAndReleaseInOneFrameStillCountsAsAPress) {
  InputState in;
  in.beginFrame();
  in.pointerButton(PointerButton::Primary, true);
  in.pointerButton(PointerButton::Primary, false);
  // The button is up both before and after these events, so comparing its state between frames
  // would miss the tap; the edges have to be recorded as the events arrive.
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerDown());
}

TEST(InputState, OutOfRangeScancodesAreIgnored) {
  InputState in;
  in.keyScancode(-3, true);
  in.keyScancode(0, true);
  in.keyScancode(100000, true);
  // kKeyCount is the first value past the last key, the one an off-by-one range check would let
  // in.
  in.keyScancode(static_cast<int>(kKeyCount), true);
  // Looks at the whole key range, since a bad scancode could also show up as some other key being
  // held.
  for (int k = 0; k < static_cast<int>(kKeyCount); ++k)
    ASSERT_FALSE(in.keyDown(static_cast<Key>(k))) << k;
}

struct AxisCase {
  const char* what;
  std::vector<Key> held;
  // x is positive to the right and y is positive upwards, unlike pointer positions, whose y grows
  // downwards.
  glm::vec2 stick;
  Axis axis;
  float expected;
};

TEST(InputState, MovementAxesFromKeysAndStick) {
  const std::vector<AxisCase> cases = {
      {"nothing", {}, {0, 0}, Axis::Horizontal, 0.0f},
      {"right arrow", {Key::Right}, {0, 0}, Axis::Horizontal, 1.0f},
      {"A", {Key::A}, {0, 0}, Axis::Horizontal, -1.0f},
      {"left and right cancel", {Key::Left, Key::D}, {0, 0}, Axis::Horizontal, 0.0f},
      {"arrow and letter do not add past 1", {Key::Right, Key::D}, {0, 0}, Axis::Horizontal, 1.0f},
      {"W is forward", {Key::W}, {0, 0}, Axis::Vertical, 1.0f},
      {"down arrow", {Key::Down}, {0, 0}, Axis::Vertical, -1.0f},
      {"stick", {}, {0.5f, -0.75f}, Axis::Horizontal, 0.5f},
      {"stick up is positive", {}, {0.0f, 0.6f}, Axis::Vertical, 0.6f},
      {"stick inside dead zone", {}, {0.1f, 0.15f}, Axis::Horizontal, 0.0f},
      {"stick plus key clamps", {Key::D}, {0.9f, 0}, Axis::Horizontal, 1.0f},
      {"keys do not move the mouse axes", {Key::Right, Key::Up}, {1, 1}, Axis::MouseX, 0.0f},
  };
  for (const AxisCase& c : cases) {
    // A new state for each case, so no key or stick value carries over.
    InputState in;
    for (Key k : c.held) in.key(k, true);
    // Past its dead zone this stick passes through unscaled, 0.5 staying 0.5, unlike the right
    // stick, which starts again from zero at the edge. Keys and stick add up before the clamp: D
    // with 0.9 would be 1.9 and reads as 1.
    in.gamepadStick(c.stick);
    EXPECT_FLOAT_EQ(in.axis(c.axis), c.expected) << c.what;
  }
}

TEST(InputState, MouseAxesFollowDragOnlyWhileHeld) {
  InputState in;
  in.beginFrame();
  in.pointerMoved({100, 100});  // first sighting: no movement
  EXPECT_EQ(in.pointerDelta(), glm::vec2(0.0f));
  in.pointerMoved({110, 90});
  EXPECT_EQ(in.pointerDelta(), glm::vec2(10, -10));
  EXPECT_FLOAT_EQ(in.axis(Axis::MouseX), 0.0f) << "hovering is not dragging";

  in.beginFrame();
  in.pointerButton(PointerButton::Primary, true);
  // Two moves in one frame add up, counted from (110, 90), where the pointer was when the button
  // went down: (20, -20) + (10, 10) = (30, -10).
  in.pointerMoved({130, 70});
  in.pointerMoved({140, 80});
  EXPECT_EQ(in.dragDelta(), glm::vec2(30, -10));
  EXPECT_FLOAT_EQ(in.axis(Axis::MouseX), 30 * InputState::kDragAxisPerPixel);
  EXPECT_FLOAT_EQ(in.axis(Axis::MouseY), 10 * InputState::kDragAxisPerPixel)
      << "dragging up is positive";

  // The button is still held here: the drag falls to zero because nothing moved in this frame,
  // while the position stays.
  in.beginFrame();
  EXPECT_EQ(in.dragDelta(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(in.axis(Axis::MouseX), 0.0f);
  EXPECT_EQ(in.pointerPosition(), glm::vec2(140, 80));
}

TEST(InputState, BackFullscreenAndQuit) {
  InputState in;
  in.beginFrame();
  in.key(Key::Escape, true);
  EXPECT_TRUE(in.backPressed());
  in.beginFrame();
  EXPECT_FALSE(in.backPressed()) << "held Escape goes back once";
  // Escape is still held, so this shows that a press on another device counts as going back on its
  // own.
  in.gamepadButton(GamepadButton::East, true);
  EXPECT_TRUE(in.backPressed());
  in.key(Key::F11, true);
  EXPECT_TRUE(in.fullscreenToggle());
  // Asked for in the same frame as the fullscreen key, so one beginFrame() shows the difference:
  // the toggle is gone and the quit request stays.
  in.requestQuit();
  in.beginFrame();
  EXPECT_FALSE(in.fullscreenToggle());
  EXPECT_TRUE(in.quitRequested()) << "a close request is not forgotten";
}

TEST(InputState, TheRightStickTurnsAsASteadyDragPastItsDeadZone) {
  // Pixels of pointer movement over one second (x right, y down), full push = the look rate.
  constexpr float kFull = InputState::kStickLookPixelsPerSecond;
  // Each side of a diagonal push of length 1, about 0.707.
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    glm::vec2 stick;
    glm::vec2 pixels;
  };
  // The numbers fit a dead zone of 0.2 on the stick's length, with the rest stretched to the full
  // range: 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The corner (1, 1) has length 1.41 and is cut
  // back to 1, so it turns no faster than a straight push.
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},
      {{0.19f, 0.0f}, {0.0f, 0.0f}},         // resting drift
      {{0.12f, -0.12f}, {0.0f, 0.0f}},       // a drift of 0.17 on the diagonal
      {{0.6f, 0.0f}, {0.5f * kFull, 0.0f}},  // half way from the dead zone's edge
      {{1.0f, 0.0f}, {kFull, 0.0f}},
      {{0.0f, 1.0f}, {0.0f, -kFull}},  // up on the stick is up on the screen
      {{diagonal, diagonal}, {diagonal * kFull, -diagonal * kFull}},  // no faster on a diagonal
      {{1.0f, 1.0f}, {diagonal * kFull, -diagonal * kFull}},          // a square pad's corner
  };
  for (const Case& c : cases) {
    InputState in;
    in.gamepadRightStick(c.stick);
    const glm::vec2 got = in.stickLookPixels(1.0f);
    EXPECT_NEAR(got.x, c.pixels.x, 1e-3f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(got.y, c.pixels.y, 1e-3f) << c.stick.x << "," << c.stick.y;
    // Look movement must come only from stickLookPixels(); if the stick also fed the mouse axis,
    // code that adds the two would turn twice.
    EXPECT_EQ(in.axis(Axis::MouseX), 0.0f) << "the stick is no drag";
  }
  InputState in;
  in.gamepadRightStick({1.0f, 0.0f});
  // The argument is the time passed in seconds, so the turn over a second does not depend on the
  // number of frames.
  EXPECT_NEAR(in.stickLookPixels(0.5f).x, 0.5f * kFull, 1e-3f) << "a rate: half the time, half";
  EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
  in.gamepadRightStick({0.0f, 0.0f});
  EXPECT_EQ(in.stickLookPixels(1.0f), glm::vec2(0.0f)) << "let go";
}

TEST(InputState, AxisNamesResolveOnce) {
  const std::pair<const char*, std::optional<Axis>> cases[] = {{"Horizontal", Axis::Horizontal},
                                                               {"Vertical", Axis::Vertical},
                                                               {"Mouse X", Axis::MouseX},
                                                               {"Mouse Y", Axis::MouseY},
                                                               {"horizontal", std::nullopt},
                                                               {"MouseX", std::nullopt},
                                                               {"", std::nullopt}};
  // Names must match exactly, in case and in spaces. For those that resolve, axisName() has to
  // give the same text back, so the two functions cannot drift apart.
  for (const auto& [name, axis] : cases) {
    EXPECT_EQ(axisFromName(name), axis) << name;
    if (axis) {
      EXPECT_STREQ(axisName(*axis), name);
    }
  }
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// Further fingers keep their slot from down to up; a tap within one frame still reads as a
// press and a release; the slot frees the frame after the lift; strangers' moves are ignored.
TEST(InputState, FurtherFingersKeepTheirSlotFromDownToUp) {
  InputState in;
  in.beginFrame();
  in.touchDown(5, {10, 10});
  in.touchDown(6, {50, 50});
  in.touchDown(5, {99, 99});  // already down: not a second finger
  // A reference to the state's own slots, not a copy: the checks further down rely on seeing later
  // events through it.
  const auto& t = in.touches();
  EXPECT_TRUE(t[0].down && t[0].pressed);
  EXPECT_EQ(t[0].id, 5);
  EXPECT_EQ(t[1].id, 6);
  EXPECT_FALSE(t[2].live());
  in.beginFrame();
  in.touchMoved(6, {60, 45});
  in.touchMoved(42, {0, 0});  // never came down
  EXPECT_FALSE(t[1].pressed);
  EXPECT_EQ(t[1].delta, glm::vec2(10, -5));
  EXPECT_FALSE(t[2].live());
  // The lift carries a position too, and it counts as movement: (10, -5) from the move plus (2, 0)
  // gives (12, -5) for the frame.
  in.touchUp(6, {62, 45});
  EXPECT_TRUE(t[1].released && !t[1].down);
  EXPECT_EQ(t[1].delta, glm::vec2(12, -5));
  // Finger 5 holds slot 0 and the lifted finger 6 still shows in slot 1, so the new finger gets
  // slot 2.
  in.touchDown(7, {1, 1});  // the lifted finger's slot is not reused in its last frame
  EXPECT_EQ(t[2].id, 7);
  in.beginFrame();
  EXPECT_FALSE(t[1].live());
  // The lowest free slot is taken, here slot 1, although slot 3 is free as well.
  in.touchDown(8, {2, 2});
  EXPECT_EQ(t[1].id, 8);
  // A tap inside one frame.
  in.beginFrame();
  // Fingers 5, 8 and 7 are still down in slots 0, 1 and 2, so this one lands in slot 3.
  in.touchDown(9, {3, 3});
  in.touchUp(9, {3, 3});
  EXPECT_TRUE(t[3].pressed && t[3].released && !t[3].down);
}

}  // namespace
}  // namespace pk
