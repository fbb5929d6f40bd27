/*
 * Opens windows through SDL, once with a driver that does not exist and once for real. The first
 * must give null and a logged error, the second a drawable of the requested size that pumps events
 * without inventing a quit.
 */
#include "platform/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gl_fixture.h"
#include "platform/core/log.h"
#include "platform/input/input_state.h"

namespace pk {
namespace {

TEST(Window, UnknownVideoDriverGivesNullAndAnError) {
  Log::setEcho(false);
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const auto cursor = Log::cursor();
  auto w = Window::create();
  EXPECT_EQ(w, nullptr);
  const auto lines = Log::since(cursor);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().level, LogLevel::Error);
  EXPECT_NE(lines.back().text.find("window"), std::string::npos);
  // A variable that was not set is removed again, not left empty, so later tests see the same
  // environment.
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  Log::setEcho(true);
}

TEST(Window, OpensAtTheRequestedSizeAndPumpsWithoutInput) {
  keepDriverLoaded();
  Log::setEcho(false);
  WindowOptions o;
  o.width = 400;
  o.height = 300;
  auto w = Window::create(o);
  Log::setEcho(true);
  if (!w) GTEST_SKIP() << "offscreen OpenGL is unusable here";
  EXPECT_EQ(w->drawableSize(), glm::ivec2(400, 300));
  InputState in;
  in.beginFrame();
  w->pumpEvents(in);
  EXPECT_FALSE(in.quitRequested());
  w->swap();
}

}  // namespace
}  // namespace pk
