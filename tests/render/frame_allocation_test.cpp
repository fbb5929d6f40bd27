// Steady frames must not touch the heap: this binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/render/sprite_catalog.h"

namespace {
std::atomic<long> gNews{0};
}

namespace {
void* counted(std::size_t n, std::size_t align = 0) {
  ++gNews;
  void* p = align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n ? n : 1);
  return p;
}
}  // namespace

// Every form is replaced so that all allocations and frees pair up in one allocator.
void* operator new(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = counted(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = counted(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace pk {
namespace {

void fill(SceneDrawList& scene, UiDrawList& ui, SpriteId coin, float t) {
  scene.clear();
  for (int i = 0; i < 50; ++i)
    scene.add(static_cast<Primitive>(i % kPrimitiveCount), glm::translate(glm::mat4(1.0f), {i * 0.3f, 0, -5}),
              {{0.5f, 0.7f, 1.0f, i % 7 ? 1.0f : 0.5f}, 0});
  ui.clear();
  RectStyle r;
  r.radius = 12;
  r.shadow.blur = 6;
  for (int i = 0; i < 20; ++i) {
    ui.rect({i * 30.0f, 10, 28, 28}, r);
    ui.image({i * 30.0f, 50, 28, 28}, {0, coin, glm::vec4(1), FillMethod::Radial, 0.6f});
  }
  TextStyle st;
  ui.text({0, 100, 600, 40}, "Coins: 12,450 \u2022 Level 7", st);
  ui.text({0, 150, 600, 40}, "Loading\u2026", st);
  ui.spinner({10, 200, 40, 40}, glm::vec4(1), t);
}

TEST_F(GlTest, SteadyFramesDoNotAllocate) {
  const SpriteId coin = spriteByName("coin");
  SceneDrawList scene;
  UiDrawList ui;
  for (int i = 0; i < 3; ++i) {  // warm-up: buffers grow, glyphs get cached
    fill(scene, ui, coin, static_cast<float>(i) * 0.1f);
    renderer_->beginFrame(size());
    renderer_->drawScene(scene);
    renderer_->drawUi(ui);
  }
  const long before = gNews.load();
  for (int i = 0; i < 5; ++i) {
    fill(scene, ui, coin, 1.0f + static_cast<float>(i) * 0.1f);
    renderer_->beginFrame(size());
    renderer_->drawScene(scene);
    renderer_->drawUi(ui);
  }
  EXPECT_EQ(gNews.load() - before, 0);
}

}  // namespace
}  // namespace pk
