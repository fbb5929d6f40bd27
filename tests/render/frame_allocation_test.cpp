// Steady frames must not touch the heap: this binary counts every operator new.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <new>
#include <sstream>

#include "app/game.h"
#include "app/game_types.h"
#include "gl_fixture.h"
#include "platform/app/application.h"
#include "platform/automation/console.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/graphics/camera.h"
#include "platform/render/sprite_catalog.h"
#include "platform/view/frame_presenter.h"
#include "platform/view/scene_view.h"
#include "platform/view/ui_view.h"
#include "tests/fixtures/counting_new.h"

namespace pk {
namespace {

void fill(SceneDrawList& scene, UiDrawList& ui, SpriteId coin, float t) {
  scene.clear();
  scene.camera.position.x = t;  // a moving view: every frame is drawn in full, none from the still
  for (int i = 0; i < 50; ++i)
    scene.add(static_cast<Primitive>(i % kPrimitiveCount),
              glm::translate(glm::mat4(1.0f), {i * 0.3f, 0, -5}),
              {{0.5f, 0.7f, 1.0f, i % 7 ? 1.0f : 0.5f}, 0});
  for (int i = 0; i < 40; ++i)  // a burst on the move, and the points it earned
    scene.addParticle({i * 0.1f, t, -4}, 0.08f, {1, 0.8f, 0.3f, 1.0f - i * 0.02f});
  scene.addText({0, 1, -4}, "+50", 0.5f, {1, 0.85f, 0.2f, 1}, true);
  scene.addText({1, 1.5f, -6}, "300", 0.4f, {1, 1, 1, 1}, false);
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
  // Warm-up: buffers grow, glyphs get cached, and the view moves far enough for the sun's
  // shadow square to follow it (the driver builds its code for that once).
  for (int i = 0; i < 3; ++i) {
    fill(scene, ui, coin, static_cast<float>(i) * 3.0f);
    renderer_->beginFrame(size());
    renderer_->drawScene(scene);
    renderer_->drawUi(ui);
  }
  const long before = testing::allocationsSoFar();
  for (int i = 0; i < 5; ++i) {
    fill(scene, ui, coin, 1.0f + static_cast<float>(i) * 0.1f);
    renderer_->beginFrame(size());
    renderer_->drawScene(scene);
    renderer_->drawUi(ui);
  }
  EXPECT_EQ(testing::allocationsSoFar() - before, 0);
}

// The real main menu at the game's window size, drawn from the live scene through the views:
// the frames after the first few allocate nothing, whether the view stands still (the scene is
// shown from its saved picture) or moves (everything is drawn again).
TEST(RealMenu, FramesDoNotAllocate) {
  namespace fs = std::filesystem;
  keepDriverLoaded();
  Log::setEcho(false);
  GameOptions options;
  options.paths = findAssets({}, nullptr);
  options.dataDir = fs::temp_directory_path() / ("pk_alloc_menu_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
      Log::setEcho(true);
    }
  } cleanup{options.dataDir};
  Game game(options, registerGameTypes);
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  auto window = Window::create();
  if (!window) GTEST_SKIP() << "offscreen OpenGL is unusable here";
  auto renderer = Renderer::create();
  ASSERT_NE(renderer, nullptr);

  std::ostringstream out;
  Console console(game, out);
  std::istringstream script(
      "pref set Privacy int 1\nboot\nuntil scene == MainMenu 5\nframes 1\n"
      "call DailyRewards.ClosePanel\nframes 2\n");
  ASSERT_EQ(console.runScript(script, "menu", "."), 0) << out.str();

  FramePresenter presenter;
  long during = 0;
  int stills = 0, drawn = 0, unchanged = 0;
  bool redrawEachFrame = false;  // as after an expose: the renderer's still picture is used
  game.setRenderHook([&] {
    const long before = testing::allocationsSoFar();
    if (redrawEachFrame) presenter.forgetShown();
    const bool drew = presenter.present(*renderer, window->drawableSize(),
                                        static_cast<float>(Time::unscaledTime()));
    during += testing::allocationsSoFar() - before;
    if (!drew)
      ++unchanged;
    else
      (renderer->stats().sceneFromStill ? stills : drawn) += 1;
  });
  const auto& cameras = ActiveList<SceneCamera>::items();
  ASSERT_FALSE(cameras.empty());
  Object& camera = cameras.front()->object();
  const glm::vec3 home = camera.localPosition();
  auto play = [&](int frames, bool moving) {
    for (int i = 0; i < frames; ++i) {
      if (moving)
        camera.setLocalPosition(home + glm::vec3(0.01f * static_cast<float>(i), 0.0f, 0.0f));
      game.frame(1.0f / 60.0f);
      window->swap();
    }
  };
  // Warm-up: the view far aside and back, so the sun's shadow square follows it (the driver
  // builds its code for that once); buffers grow, glyphs get cached, the still is made.
  for (const float aside : {3.0f, 0.0f}) {
    camera.setLocalPosition(home + glm::vec3(aside, 0.0f, 0.0f));
    game.frame(1.0f / 60.0f);
    window->swap();
  }
  play(4, true);
  redrawEachFrame = true;  // the renderer's still picture is made
  play(4, false);
  during = stills = drawn = unchanged = 0;
  play(10, false);
  EXPECT_EQ(during, 0) << "standing still, drawn again";
  EXPECT_GT(stills, 0) << "a still menu drawn again is shown from its saved picture";
  redrawEachFrame = false;
  during = stills = drawn = unchanged = 0;
  play(10, false);
  EXPECT_EQ(during, 0) << "standing still";
  EXPECT_GT(unchanged, 0) << "a still menu is not drawn again";
  during = stills = drawn = unchanged = 0;
  play(10, true);
  EXPECT_EQ(during, 0) << "moving";
  EXPECT_EQ(drawn, 10) << "a moving view is drawn every frame";
  EXPECT_GT(renderer->stats().meshDraws, 10);
}

// A running level (the story closed, the clock counting down, the HUD drawn over the course,
// the runner's controls read each frame): whole frames, game and drawing alike, allocate nothing
// once warm. The glyph cache learns each new pair of characters once, so the warm-up runs the
// clock through a minute of seconds and a first success panel through its count-ups; a second
// success panel's count-ups then allocate nothing either.
TEST(RealLevel, RunningFramesDoNotAllocate) {
  namespace fs = std::filesystem;
  keepDriverLoaded();
  Log::setEcho(false);
  GameOptions options;
  options.paths = findAssets({}, nullptr);
  options.dataDir = fs::temp_directory_path() / ("pk_alloc_level_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
      Log::setEcho(true);
    }
  } cleanup{options.dataDir};
  Game game(options, registerGameTypes);
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  auto window = Window::create();
  if (!window) GTEST_SKIP() << "offscreen OpenGL is unusable here";
  auto renderer = Renderer::create();
  ASSERT_NE(renderer, nullptr);

  FramePresenter presenter;
  game.setRenderHook([&] {
    presenter.present(*renderer, window->drawableSize(), static_cast<float>(Time::unscaledTime()));
  });
  std::ostringstream out;
  Console console(game, out);
  auto run = [&](const char* name, const char* text) {
    std::istringstream script(text);
    return console.runScript(script, name, ".");
  };
  auto play = [&](int frames, float dt) {
    const long before = testing::allocationsSoFar();
    for (int i = 0; i < frames; ++i) {
      game.frame(dt);
      window->swap();
    }
    return testing::allocationsSoFar() - before;
  };
  const char* startLevel =
      "until GamePlayScript.OkBtn.active == true 10\npress GamePlayScript.GameStartFun\n";
  const char* finishLevel =
      "call GamePlayScript.AddPoint 150\ncall GamePlayScript.GameCompleteOnReach\n"
      "until GamePlayScript.CompleteDialog.active == true 4\n";
  // The forest's last level: its clock starts past a minute, so it runs through every second.
  ASSERT_EQ(run("open",
                "pref set Privacy int 1\npref set forestLevel int 10\n"
                "set LevelSelectionScript.currentModeName forest\nload GamePlay\nframes 1\n"),
            0)
      << out.str();
  ASSERT_EQ(run("start", startLevel), 0) << out.str();
  play(65, 1.0f);  // the clock's seconds 0 to 59 once
  play(30, 1.0f / 60.0f);
  ASSERT_EQ(run("mark", "let before GamePlayScript.currentTime\n"), 0) << out.str();
  EXPECT_EQ(play(120, 1.0f / 60.0f), 0) << "two seconds of a running level";
  ASSERT_EQ(run("ran",
                "expect GamePlayScript.currentTime != ${before}\n"
                "expect GamePlayScript.GameComplete == false\n"),
            0)
      << out.str();

  ASSERT_EQ(run("first", finishLevel), 0) << out.str();
  ASSERT_EQ(run("counted", "until GamePlayScript.NextBtn.active == true 4\n"), 0) << out.str();
  ASSERT_EQ(run("again", "call GamePlayScript.RestartClicked\nadvance 2.1\nframes 1\n"), 0)
      << out.str();
  ASSERT_EQ(run("start again", startLevel), 0) << out.str();
  ASSERT_EQ(run("second", finishLevel), 0) << out.str();
  play(10, 1.0f / 60.0f);  // the count-up's first steps (its tween and sound routine start)
  EXPECT_EQ(play(40, 1.0f / 60.0f), 0) << "the cash count-up under way";
  ASSERT_EQ(run("counting", "expect GamePlayScript.CashText.text != 0\n"), 0) << out.str();
}

}  // namespace
}  // namespace pk

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: this binary checks allocations per frame, not leaks. Its exit-time leak check
// has crashed inside the checker's own thread suspension (the rasteriser's worker threads of a
// whole game run, on a loaded machine); the GL tests keep leak checking on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
