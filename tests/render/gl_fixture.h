#pragma once
// A window and renderer on the offscreen video driver, skipped with a reason when it is unusable.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace pk {

// The GL driver is unloaded when the last window closes, which leaves the leak checker with
// nameless frames for the driver's own allocations; pinning it keeps them attributable (and
// suppressed in driver_leak_suppressions.cpp) while leaks in our code still show.
inline void keepDriverLoaded() {
  for (const char* lib : {"libEGL_mesa.so.0", "libgallium_dri.so", "swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    keepDriverLoaded();
    Log::setEcho(false);
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.resizable = false;
    const auto cursor = Log::cursor();
    window_ = Window::create(o);
    if (!window_) {
      std::string why;
      for (const LogLine& l : Log::since(cursor)) why += l.text;
      GTEST_SKIP() << "offscreen OpenGL is unusable here: " << why;
    }
    renderer_ = Renderer::create();
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
    Log::setEcho(true);
  }

  glm::ivec2 size() const { return window_->drawableSize(); }

  // Renders one frame of `ui` over a black background (and `scene` when given) and reads it back.
  void render(const UiDrawList& ui, const SceneDrawList* scene = nullptr) {
    renderer_->beginFrame(size());
    if (scene) renderer_->drawScene(*scene);
    renderer_->drawUi(ui);
    ASSERT_TRUE(renderer_->readPixels(pixels_, readSize_));
  }
  glm::ivec4 pixel(int x, int y) const {
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * readSize_.x + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::uint8_t> pixels_;
  glm::ivec2 readSize_{0};
};

}  // namespace pk
