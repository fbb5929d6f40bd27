// Frame cost of the real game screens through the real renderer: the main menu and the character
// screen at 1280x720, the whole frame (engine update, draw lists, GL work, present) and each
// pass on its own. Run it as players' machines would: `taskset -c 0,1`, and either
// SDL_VIDEODRIVER=offscreen or under a virtual X display. Counters are medians over the timed
// frames (frame_ms, and shadow/sky/mesh/ui_ms for the pass run), plus the process's peak memory.
// Frames draw at the High graphics quality (the full picture) unless a benchmark names another;
// BM_Views times the UI and scene views alone (the model walked into draw lists, no GL).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/app/application.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/graphics/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/view/frame_presenter.h"
#include "platform/view/texture_library.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

// The screens, reached as a returning player reaches them: consent given, the daily gift shown
// and closed.
const char* const kToMenu = R"(pref set Privacy int 1
boot
until scene == MainMenu 5
frames 1
call DailyRewards.ClosePanel
frames 2
)";
const char* const kToCharacters = R"(load CharacterSelection
frames 3
expect scene == CharacterSelection
)";
// A running level: the story closed, the clock counting, the HUD and controls over the course.
const char* const kToLevel = R"(pref set forestLevel int 3
set LevelSelectionScript.currentModeName forest
load GamePlay
frames 1
until GamePlayScript.OkBtn.active == true 10
press GamePlayScript.GameStartFun
frames 3
expect GamePlayScript.GameStart == true
)";

long peakRssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// CPU time of every thread of the process (the rasteriser's workers included), in seconds.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double median(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One game with its window, renderer and views, made on first use and kept for every benchmark.
struct Stage {
  std::unique_ptr<pk::Game> game;
  std::unique_ptr<pk::Window> window;
  std::unique_ptr<pk::Renderer> renderer;
  pk::FramePresenter presenter;
  std::unique_ptr<pk::TextureLibrary> textures;
  std::string scene;
  float sway = 0.01f;
  bool ok = false;

  Stage() {
    pk::Log::setEcho(false);
    pk::GameOptions o;
    o.paths = pk::findAssets({}, nullptr);
    o.dataDir = fs::temp_directory_path() / ("pk_render_bench_" + std::to_string(::getpid()));
    fs::remove_all(o.dataDir);
    o.headless = true;
    game = std::make_unique<pk::Game>(o, pk::registerGameTypes);
    std::string error;
    if (!game->start(error)) return;
    pk::WindowOptions wo;
    wo.resizable = false;
    window = pk::Window::create(wo);
    if (!window) return;
    pk::RendererOptions ro;  // as the game sets it up
    if (window->softwareRasteriser()) ro.shadowMapSize = 1024;
    renderer = pk::Renderer::create(ro);
    if (!renderer) return;
    textures = std::make_unique<pk::TextureLibrary>(*renderer);  // as the game draws
    presenter.scene().useTextures(textures.get());
    ok = run(kToMenu);
    scene = "MainMenu";
    game->setRenderHook([this] { present(); });
  }
  ~Stage() {
    if (game) fs::remove_all(game->options().dataDir);
  }

  bool run(const char* script) {
    std::ostringstream out;
    pk::Console console(*game, out);
    std::istringstream in(script);
    return console.runScript(in, "bench", ".") == 0;
  }

  bool show(const std::string& name) {
    if (!ok) return false;
    if (scene == name) return true;
    if (name == "CharacterSelection" || name == "GamePlay") {
      game->setRenderHook({});
      const bool shown = run(name == "GamePlay" ? kToLevel : kToCharacters);
      game->setRenderHook([this] { present(); });
      if (!shown) return false;
    } else {
      return false;
    }
    scene = name;
    return true;
  }

  void present() {
    presenter.present(*renderer, window->drawableSize(),
                      static_cast<float>(pk::Time::unscaledTime()));
  }

  // A whole frame, present included; the wait makes the GL work count in this frame. A moving
  // frame sways the camera a little, so nothing can be reused from the frame before.
  void frame(bool moving = false) {
    if (moving) {
      if (const auto& cams = pk::ActiveList<pk::SceneCamera>::items(); !cams.empty()) {
        pk::Object& cam = cams.front()->object();
        sway = -sway;
        cam.setLocalPosition(cam.localPosition() + glm::vec3(sway, 0.0f, 0.0f));
      }
    }
    const auto t0 = Clock::now();
    game->frame(kStep);
    glFinish();
    const auto t1 = Clock::now();
    window->swap();
    glFinish();
    presentMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    updateMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  double presentMs = 0, updateMs = 0;
};

Stage& stage() {
  static Stage s;
  return s;
}

constexpr int kHighLevel = 4, kMediumLevel = 2, kLowLevel = 0;

void BM_Frame(benchmark::State& state, const char* scene, bool moving, int qualityLevel) {
  Stage& s = stage();
  if (!s.show(scene)) return state.SkipWithError("the screen could not be shown");
  pk::Application::setQualityLevel(qualityLevel);
  s.renderer->setPassTiming(false);
  for (int i = 0; i < 10; ++i) s.frame(moving);  // shaders compiled, glyphs cached
  std::vector<double> ms;
  ms.reserve(4096);
  const double cpu0 = processCpuSeconds();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.frame(moving);
    const double sec = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(sec);
    ms.push_back(sec * 1e3);
  }
  // Work per frame summed over all threads: steadier than the wall clock on a busy machine.
  state.counters["cpu_ms"] = (processCpuSeconds() - cpu0) * 1e3 / static_cast<double>(ms.size());
  state.counters["frame_ms"] = median(ms);
  state.counters["draw_calls"] = s.renderer->stats().drawCalls;
  state.counters["peak_rss_mb"] = static_cast<double>(peakRssKb()) / 1024.0;
}

void BM_Passes(benchmark::State& state, const char* scene, bool moving) {
  Stage& s = stage();
  if (!s.show(scene)) return state.SkipWithError("the screen could not be shown");
  pk::Application::setQualityLevel(kHighLevel);
  s.renderer->setPassTiming(true);
  for (int i = 0; i < 5; ++i) s.frame(moving);
  std::vector<double> shadow, sky, mesh, ui, present, other;
  for (auto _ : state) {
    s.frame(moving);
    const pk::RenderStats& st = s.renderer->stats();
    shadow.push_back(st.shadowMs);
    sky.push_back(st.skyMs);
    mesh.push_back(st.meshMs);
    ui.push_back(st.uiMs);
    present.push_back(s.presentMs);
    other.push_back(s.updateMs - st.shadowMs - st.skyMs - st.meshMs - st.uiMs);
  }
  s.renderer->setPassTiming(false);
  state.counters["shadow_ms"] = median(shadow);
  state.counters["sky_ms"] = median(sky);
  state.counters["mesh_ms"] = median(mesh);
  state.counters["ui_ms"] = median(ui);
  state.counters["present_ms"] = median(present);  // swap
  state.counters["other_ms"] = median(other);      // the game's update, the views, the clear
}

// The views of a frame alone: the UI model laid out into its draw list and the live meshes into
// the scene's, as present() does before any GL work.
void BM_Views(benchmark::State& state, const char* scene) {
  Stage& s = stage();
  if (!s.show(scene)) return state.SkipWithError("the screen could not be shown");
  s.frame();  // the screen as drawn once
  pk::UiDrawList ui;
  pk::SceneDrawList world;
  const glm::vec2 size(s.window->drawableSize());
  std::vector<double> uiNs, sceneNs;
  uiNs.reserve(1 << 16);
  sceneNs.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.presenter.ui().build(size, 0.0f, ui);
    const auto t1 = Clock::now();
    s.presenter.scene().build(world);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ui.commands().data());
    benchmark::DoNotOptimize(world.draws.data());
    uiNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    sceneNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
  }
  state.counters["ui_us"] = median(uiNs) / 1e3;
  state.counters["scene_us"] = median(sceneNs) / 1e3;
  state.counters["ui_commands"] = static_cast<double>(ui.commands().size());
  state.counters["meshes"] = static_cast<double>(world.draws.size());
}

BENCHMARK_CAPTURE(BM_Frame, main_menu, "MainMenu", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, main_menu, "MainMenu", false)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, main_menu_moving, "MainMenu", true, kHighLevel)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, main_menu_moving_medium, "MainMenu", true, kMediumLevel)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, main_menu_moving_low, "MainMenu", true, kLowLevel)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, main_menu_moving, "MainMenu", true)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
// A fixed count, so an instruction count (callgrind) compares across builds.
BENCHMARK_CAPTURE(BM_Views, main_menu, "MainMenu")
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, character_screen, "CharacterSelection", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, character_screen, "CharacterSelection", false)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Views, character_screen, "CharacterSelection")
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, level_hud, "GamePlay", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, level_hud, "GamePlay", false)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
