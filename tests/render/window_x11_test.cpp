// The game's window on a real X server (run under Xvfb by ctest, with a screen larger than the
// window): fullscreen and back, the swap interval that vsync sets, and the pointer held for a
// camera drag.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "gl_fixture.h"
#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/window.h"

namespace pk {
namespace {

class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (ctest runs this under Xvfb)";
    keepDriverLoaded();
    Log::setEcho(false);
    WindowOptions o;
    o.width = 800;
    o.height = 450;
    window_ = Window::create(o);
    Log::setEcho(true);
    ASSERT_NE(window_, nullptr) << "no GL window on this X server";
    // Another driver standing in (the X server gone or never reached) would pass some cases
    // by chance and fail others for reasons that have nothing to do with the window.
    const char* driver = SDL_GetCurrentVideoDriver();
    ASSERT_STREQ(driver ? driver : "none", "x11")
        << "not on the X server of DISPLAY=" << std::getenv("DISPLAY");
    pump(10);
  }
  // Frames of events, so the X server's answers (sizes, focus) have arrived.
  void pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      input.beginFrame();
      window_->pumpEvents(input);
      SDL_Delay(10);
    }
  }
  glm::ivec2 screen() const {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    return {mode.w, mode.h};
  }
  std::unique_ptr<Window> window_;
  InputState input;
};

TEST_F(X11WindowTest, FullscreenCoversTheScreenAndGoesBackToTheWindow) {
  ASSERT_NE(screen(), glm::ivec2(800, 450)) << "the screen must differ from the window";
  window_->setFullscreen(true);
  pump(20);
  EXPECT_TRUE(window_->fullscreen());
  EXPECT_TRUE(window_->fullscreenShown());
  EXPECT_EQ(window_->size(), screen());
  window_->setFullscreen(false);
  pump(20);
  EXPECT_FALSE(window_->fullscreenShown());
  EXPECT_EQ(window_->size(), glm::ivec2(800, 450));
}

TEST_F(X11WindowTest, F11TogglesFullscreenAndIsReported) {
  for (const bool expected : {true, false}) {
    window_->queueKey(Key::F11, true);
    input.beginFrame();
    window_->pumpEvents(input);
    EXPECT_TRUE(input.fullscreenToggle());
    window_->queueKey(Key::F11, false);
    pump(20);
    EXPECT_EQ(window_->fullscreen(), expected);
    EXPECT_EQ(window_->fullscreenShown(), expected);
    EXPECT_EQ(window_->size(), expected ? screen() : glm::ivec2(800, 450));
  }
}

// GLX on the X server's software rasteriser has no swap control at all (setVsync warns): the
// run script makes the context through EGL, which has.
TEST_F(X11WindowTest, VsyncSetsTheSwapInterval) {
  window_->setVsync(true);
  EXPECT_EQ(window_->swapInterval(), 1);
  window_->setVsync(false);
  EXPECT_EQ(window_->swapInterval(), 0);
}

TEST_F(X11WindowTest, AHeldPointerReportsUnboundedMovementInPlaceAndIsLetGo) {
  SDL_WarpMouseInWindow(nullptr, 400, 200);
  pump(5);
  const glm::vec2 before = input.pointerPosition();
  window_->holdPointer(true);
  ASSERT_TRUE(window_->pointerHeld());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "hidden and unbounded";
  input.pointerButton(PointerButton::Primary, true);
  // A movement far past the window's left edge, as a relative-mode mouse reports it.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = 0;
  e.motion.x = 0;
  e.motion.y = 200;
  e.motion.xrel = -2000;
  e.motion.yrel = 30;
  input.beginFrame();
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  window_->pumpEvents(input);
  EXPECT_EQ(input.dragDelta(), glm::vec2(-2000.0f, 30.0f));
  EXPECT_EQ(input.pointerPosition(), before) << "the pointer stays where the drag began";
  window_->holdPointer(false);
  EXPECT_FALSE(window_->pointerHeld());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  pump(5);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(400, 200)) << "back where the drag began";
}

}  // namespace
}  // namespace pk
