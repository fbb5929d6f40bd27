// Frame cost of the real game screens through the real renderer: the main menu (bare and under a
// test interstitial), the character screen and a running level at 1280x720, the whole frame
// (engine update, draw lists, GL work, present) and each pass on its own. Run it as players'
// machines would: `taskset -c 0,1`, and either SDL_VIDEODRIVER=offscreen or under a virtual X
// display. Counters are medians over the timed frames (frame_ms, and shadow/sky/mesh/ui_ms for
// the pass run), plus the process's peak memory.
// Frames draw at the High graphics quality (the full picture) unless a benchmark names another;
// BM_Views times the UI and scene views alone (the model walked into draw lists, no GL).
// "busy_course" is a running level with a course as crowded as the largest ones built into it
// (platforms, pillars, beams, rails, rocks, trees and bushes along 150 m); the runner is set
// along the course frame by frame at a runner's speed and the level camera follows it.
// "level_run" is the same on a shipped level (forest level 3 with its scenery). "range_effects"
// is the shooting range on its busiest layout while a shot lands every quarter second: the
// muzzle bursts, a hit burst of wood, glass or dirt at a target and its floating points, as a
// player firing keeps them on screen. "bot_run" is the bot's whole run of the busiest course
// (forest level 10), the level camera following the runner: every frame from the start button to
// the goal is timed, the runner moving all the while; main_cpu_ms is the game thread's share of a
// frame, which the rasteriser's threads cannot take over. "bot_run_ghost" is the same run with
// the translucent ghost of a run (the bot's own) beside the runner; "bot_run" has ghosts off.
// To compare pictures across builds, PK_BOT_RUN_SHOTS=600,1400,2400 and PK_BOT_RUN_SHOT_DIR=dir
// save the bot run's frames of those numbers (counted from the start button) as
// dir/bot_run_<n>.png; such a run's figures are not for comparing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_types.h"
#include "bench/bench_once.h"
#include "platform/app/application.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/effects/particle_effect.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/store/prefs.h"
#include "platform/view/frame_presenter.h"
#include "platform/view/texture_library.h"
#include "play/autoplay_run.h"
#include "play/game_play_script.h"
#include "play/pistol.h"
#include "play/shooting_handler.h"
#include "world/camera_rotate.h"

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
// The simulated networks online and a test interstitial over the menu (the second menu visit of
// a run shows one), kept up for the whole benchmark; leaving closes it and goes offline again.
const char* const kToMenuAd = R"(net lan
remote clear
ad duration 86400
restart
until scene == MainMenu 10
frames 1
call DailyRewards.ClosePanel
load MainMenu
frames 3
expect ad screen == first:interstitial
)";
const char* const kCloseAd = R"(ad close
net none
frames 1
expect ad screen == none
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

// The range's busiest layout as a player shoots at it: the mission card read and closed with
// its button (which starts the clock), so only the HUD and the crosshair are over the range.
const char* const kToRange = R"(set LevelSelectionScript.currentModeName Shooting
pref set ShootingLevel int 10
load ShootingLevel
frames 1
until GamePlayScript.OkBtn.active == true 20
click GamePlayScript.OkBtn
frames 3
expect GamePlayScript.GameStart == true
expect GamePlayScript.OkBtn.active == false
)";

long peakRssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The calling thread's CPU time: on the game's thread, the work a frame cannot hand to the
// rasteriser's threads (the game, the views, the driver's vertex work and binning).
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of every thread of the process (the rasteriser's workers included), in seconds.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A course crowded like the largest levels: about 640 meshes along 150 m of +Z, from a fixed
// seed. Returns the number of meshes put in.
int buildBusyCourse(pk::Engine& engine) {
  std::uint32_t seed = 12345u;
  auto unit = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  pk::Object* root = engine.adopt(std::make_unique<pk::Object>("BusyCourse"));
  int meshes = 0;
  auto add = [&](pk::Object& parent, pk::MeshShape shape, glm::vec3 at, glm::vec3 scale,
                 glm::vec4 color, float yawDegrees = 0.0f) -> pk::Object& {
    auto o = std::make_unique<pk::Object>("Part");
    o->setLocalPosition(at);
    o->setLocalScale(scale);
    o->setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    auto* m = o->addComponent<pk::MeshRenderer>();
    m->mesh = shape;
    m->color = pk::Color{color};
    ++meshes;
    return *engine.adopt(std::move(o), &parent);
  };
  const glm::vec4 wood{0.55f, 0.38f, 0.22f, 1}, stone{0.55f, 0.55f, 0.52f, 1},
      leaf{0.25f, 0.55f, 0.22f, 1}, metal{0.6f, 0.62f, 0.66f, 1}, red{0.8f, 0.25f, 0.2f, 1};
  for (int i = 0; i < 60; ++i) {  // the route: one station every 2.5 m
    const float z = 2.0f + static_cast<float>(i) * 2.5f;
    const float x = std::sin(static_cast<float>(i) * 0.35f) * 3.0f;
    const float h = 0.3f + 1.5f * unit();
    add(*root, pk::MeshShape::Box, {x, h * 0.5f, z}, {2.0f, h, 2.0f}, wood);  // platform
    add(*root, pk::MeshShape::Cylinder, {x - 1.2f, 1.0f, z}, {0.2f, 1.0f, 0.2f}, metal);  // post
    add(*root, pk::MeshShape::Cylinder, {x + 1.2f, 1.0f, z}, {0.2f, 1.0f, 0.2f}, metal);
    add(*root, pk::MeshShape::Box, {x, 2.0f, z}, {2.6f, 0.1f, 0.1f}, metal);              // bar
    add(*root, pk::MeshShape::Box, {x, h + 0.05f, z + 1.25f}, {0.3f, 0.1f, 1.0f}, wood);  // beam
    add(*root, pk::MeshShape::Sphere, {x + 0.5f, h + 0.4f, z}, glm::vec3(0.35f), red);    // pick-up
  }
  for (int i = 0; i < 70; ++i) {  // decoration either side: trees, rocks, bushes
    const float side = i % 2 ? 1.0f : -1.0f;
    const float z = static_cast<float>(i) * 2.15f + unit();
    const float x = side * (6.0f + unit() * 10.0f);
    const float t = 2.0f + 2.0f * unit();
    add(*root, pk::MeshShape::Cylinder, {x, t * 0.5f, z}, {0.35f, t * 0.5f, 0.35f}, wood);
    add(*root, pk::MeshShape::Sphere, {x, t + 0.6f, z}, glm::vec3(1.8f + unit()), leaf);
    add(*root, pk::MeshShape::Sphere, {x + 0.4f, t + 1.4f, z}, glm::vec3(1.2f), leaf);
    add(*root, pk::MeshShape::Box, {x - side * 2.0f, 0.3f, z + 1.0f},
        {0.8f + unit(), 0.6f, 0.7f + unit()}, stone, unit() * 90.0f);
    add(*root, pk::MeshShape::Sphere, {x + side * 1.5f, 0.35f, z - 0.8f}, {1.0f, 0.7f, 1.0f}, leaf);
  }
  for (int i = 0; i < 20; ++i) {  // walls and ramps across the route
    const float z = 5.0f + static_cast<float>(i) * 7.5f;
    add(*root, pk::MeshShape::Box, {0.0f, 0.6f, z}, {4.0f, 1.2f, 0.3f}, stone);
    add(*root, pk::MeshShape::Box, {-3.0f, 0.4f, z + 2.0f}, {1.5f, 0.8f, 3.0f}, stone, 20.0f);
    add(*root, pk::MeshShape::Capsule, {3.0f, 1.0f, z + 1.0f}, {0.6f, 0.5f, 0.6f}, red);
  }
  for (int i = 0; i < 30; ++i)  // fence posts along the far edge
    add(*root, pk::MeshShape::Box, {14.0f, 0.6f, static_cast<float>(i) * 5.0f}, {0.2f, 1.2f, 0.2f},
        wood);
  return meshes;
}

double median(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each pass's time per frame (filled while pass timing is on), reported as medians.
struct PassSamples {
  std::vector<double> shadow, sky, mesh, effects, ui;
  void add(const pk::RenderStats& st) {
    shadow.push_back(st.shadowMs);
    sky.push_back(st.skyMs);
    mesh.push_back(st.meshMs);
    effects.push_back(st.effectsMs);
    ui.push_back(st.uiMs);
  }
  void report(benchmark::State& state) {
    state.counters["shadow_ms"] = median(shadow);
    state.counters["sky_ms"] = median(sky);
    state.counters["mesh_ms"] = median(mesh);
    state.counters["effects_ms"] = median(effects);
    state.counters["ui_ms"] = median(ui);
  }
};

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
    // As the game sets it up.
    renderer = pk::Renderer::create(pk::RendererOptions::forDriver(window->softwareRasteriser()));
    if (!renderer) return;
    textures = std::make_unique<pk::TextureLibrary>(*renderer);  // as the game draws
    presenter.scene().useTextures(textures.get());
    ok = run(kToMenu);
    scene = "MainMenu";
    game->setRenderHook([this] { present(); });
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
    chaseTarget = nullptr;  // gone with the scene it was in
    if (name == "CharacterSelection" || name == "GamePlay" || name == "BusyCourse" ||
        name == "LevelRun" || name == "ShootingLevel" || name == "MainMenuAd") {
      game->setRenderHook({});
      bool shown = scene != "MainMenuAd" || run(kCloseAd);
      shown = shown && run(name == "CharacterSelection" ? kToCharacters
                           : name == "ShootingLevel"    ? kToRange
                           : name == "MainMenuAd"       ? kToMenuAd
                                                        : kToLevel);
      game->setRenderHook([this] { present(); });
      if (!shown) return false;
      if (name == "BusyCourse") buildBusyCourse(game->engine());
      if (name == "BusyCourse" || name == "LevelRun") {
        // The level camera's target: the runner, run along the course by hand.
        pk::CameraRotate* cam = game->engine().scenes().findFirst<pk::CameraRotate>();
        chaseTarget = cam ? cam->targetObject.get() : nullptr;
        if (!chaseTarget) return false;
        chaseStart = chaseTarget->position();
        glm::vec3 f = chaseTarget->forward();
        f.y = 0.0f;
        chaseDirection = glm::length(f) > 1e-3f ? glm::normalize(f) : glm::vec3(0, 0, 1);
        chaseRun = 0.0f;
      }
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
  // frame sways the camera a little, so nothing can be reused from the frame before; on the
  // busy course it moves the camera's target along the course at 6 m/s instead, weaving a
  // little, and the level camera follows it.
  void frame(bool moving = false, const std::string& shotPath = {}) {
    if (scene == "ShootingLevel") fireEffects();
    if (moving && chaseTarget) {
      chaseRun = chaseRun + 6.0f * kStep > 150.0f ? 0.0f : chaseRun + 6.0f * kStep;
      const glm::vec3 side = glm::cross(chaseDirection, glm::vec3(0, 1, 0));
      chaseTarget->setPosition(chaseStart + chaseDirection * chaseRun +
                               side * (std::sin(chaseRun * 0.14f) * 3.0f) + glm::vec3(0, 1.5f, 0));
    } else if (moving) {
      if (const auto& cams = pk::ActiveList<pk::SceneCamera>::items(); !cams.empty()) {
        pk::Object& cam = cams.front()->object();
        sway = -sway;
        cam.setLocalPosition(cam.localPosition() + glm::vec3(sway, 0.0f, 0.0f));
      }
    }
    const auto t0 = Clock::now();
    game->frame(kStep);
    pk::glFinish();
    if (!shotPath.empty() && !renderer->saveScreenshot(shotPath))
      std::fprintf(stderr, "render_bench: cannot save %s\n", shotPath.c_str());
    const auto t1 = Clock::now();
    window->swap();
    pk::glFinish();
    presentMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    updateMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  // What a landed shot shows, without its scoring (the layout stays whole): every 15 frames the
  // pistol's muzzle bursts, a hit burst at the next target and the points floating up from it.
  void fireEffects() {
    shootingHandler* h = shootingHandler::instance.get();
    if (!h || frameCount++ % 15 != 0) return;
    if (Pistol* pistol = h->_pistol.get()) {
      if (pistol->p1) pistol->p1->Play();
      if (pistol->p2) pistol->p2->Play();
    }
    const auto& targets = pk::ActiveList<pk::MeshRenderer>::items();
    if (targets.empty()) return;
    const glm::vec3 at = targets[(frameCount * 7) % targets.size()]->object().position();
    switch ((frameCount / 15) % 3) {
      case 0:
        h->WoodEffectFun(at);
        break;
      case 1:
        h->GlassEffectFun(at);
        break;
      default:
        h->DirtEffectFun(at);
    }
    if (h->PointsTemplate) {
      pk::Engine& engine = game->engine();
      pk::Object* popup = engine.instantiate(*h->PointsTemplate, at, glm::quat(1, 0, 0, 0));
      engine.destroy(popup, 1.3f);
    }
  }
  double presentMs = 0, updateMs = 0;
  unsigned frameCount = 0;
  pk::Object* chaseTarget = nullptr;
  glm::vec3 chaseStart{0.0f}, chaseDirection{0, 0, 1};
  float chaseRun = 0.0f;
};

// The stage lives until the process ends and is never torn down: at exit the engine's lists of
// live components (statics made on first use, after the stage) are gone before a static stage's
// game would take its effects and texts off them. Only its scratch data folder is removed.
Stage& stage() {
  static Stage* s = [] {
    auto* made = new Stage;
    std::atexit([] {
      fs::remove_all(fs::temp_directory_path() / ("pk_render_bench_" + std::to_string(::getpid())));
    });
    return made;
  }();
  return *s;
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
  state.counters["meshes"] = s.renderer->stats().meshDraws;
  state.counters["culled"] = s.renderer->stats().culledDraws;
  state.counters["particles"] = s.renderer->stats().particles;
  state.counters["triangles"] = s.renderer->stats().triangles;
  state.counters["shadow_triangles"] = s.renderer->stats().shadowTriangles;
  state.counters["peak_rss_mb"] = static_cast<double>(peakRssKb()) / 1024.0;
}

void BM_Passes(benchmark::State& state, const char* scene, bool moving) {
  Stage& s = stage();
  if (!s.show(scene)) return state.SkipWithError("the screen could not be shown");
  pk::Application::setQualityLevel(kHighLevel);
  s.renderer->setPassTiming(true);
  for (int i = 0; i < 5; ++i) s.frame(moving);
  PassSamples passes;
  std::vector<double> present, other;
  for (auto _ : state) {
    s.frame(moving);
    const pk::RenderStats& st = s.renderer->stats();
    passes.add(st);
    present.push_back(s.presentMs);
    other.push_back(s.updateMs - st.shadowMs - st.skyMs - st.meshMs - st.effectsMs - st.uiMs);
  }
  s.renderer->setPassTiming(false);
  passes.report(state);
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

// The frames of the bot run to save as pictures, and where (PK_BOT_RUN_SHOTS, _SHOT_DIR).
struct BotRunShots {
  std::vector<std::size_t> frames;
  fs::path dir;
  BotRunShots() {
    const char* list = std::getenv("PK_BOT_RUN_SHOTS");
    const char* to = std::getenv("PK_BOT_RUN_SHOT_DIR");
    if (!list || !to) return;
    dir = to;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
      if (const long n = std::atol(item.c_str()); n > 0)
        frames.push_back(static_cast<std::size_t>(n));
  }
  std::string pathFor(std::size_t frame) const {
    if (std::find(frames.begin(), frames.end(), frame) == frames.end()) return {};
    return (dir / ("bot_run_" + std::to_string(frame) + ".png")).string();
  }
};

// The bot playing a level as a player's run would, the whole frame timed (or each pass, with
// `passes`) from the start button to the end of the level.
void BM_BotRun(benchmark::State& state, const char* spec, bool passes, bool ghost) {
  Stage& s = stage();
  if (!s.ok) return state.SkipWithError("the game did not start");
  pk::Prefs::setInt("Ghosts", ghost ? 1 : 0);
  pk::Application::setQualityLevel(kHighLevel);
  s.renderer->setPassTiming(passes);
  s.scene = "BotRun";  // the next screen shown is loaded again
  s.chaseTarget = nullptr;
  PassSamples passSamples;
  std::vector<double> ms, triangles, shadowTriangles;
  for (auto* v : {&ms, &triangles, &shadowTriangles}) v->reserve(1 << 14);
  double cpu = 0.0, mainCpu = 0.0;
  bool finished = false;
  float gameSeconds = 0.0f;
  // Run once (CI), two seconds of the level show the frame still runs; the bot's finishing is
  // the autoplay tests' to show.
  const std::size_t stopAfter = pk::bench::once() ? 120 : static_cast<std::size_t>(-1);
  static const BotRunShots shots;
  for (auto _ : state) {
    auto frame = [&](float) {
      const bool running = GamePlayScript::GameStart && !GamePlayScript::GameComplete;
      const double cpu0 = processCpuSeconds(), main0 = threadCpuSeconds();
      const auto t0 = Clock::now();
      s.frame(false, running ? shots.pathFor(ms.size() + 1) : std::string());
      if (!running) return true;
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      cpu += processCpuSeconds() - cpu0;
      mainCpu += threadCpuSeconds() - main0;
      const pk::RenderStats& st = s.renderer->stats();
      passSamples.add(st);
      triangles.push_back(st.triangles);
      shadowTriangles.push_back(st.shadowTriangles);
      return ms.size() < stopAfter;
    };
    const AutoplayResult r = autoplayLevel(spec, frame, kStep);
    finished = r.finished;
    gameSeconds = r.seconds;
    double total = 0.0;
    for (double v : ms) total += v;
    state.SetIterationTime(total * 1e-3);
  }
  s.renderer->setPassTiming(false);
  if (pk::bench::once() ? ms.size() < stopAfter : !finished)
    state.SkipWithError("the bot did not finish the level");
  const double frames = static_cast<double>(ms.size());
  state.counters["frames"] = frames;
  state.counters["game_s"] = gameSeconds;
  state.counters["cpu_ms"] = frames > 0 ? cpu * 1e3 / frames : 0.0;
  state.counters["main_cpu_ms"] = frames > 0 ? mainCpu * 1e3 / frames : 0.0;
  if (passes) {
    passSamples.report(state);
  } else {
    std::vector<double> sorted = ms;
    state.counters["frame_ms"] = median(sorted);
    state.counters["frame_p90_ms"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 9 / 10];
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
    state.counters["meshes"] = s.renderer->stats().meshDraws;
    state.counters["culled"] = s.renderer->stats().culledDraws;
    state.counters["triangles"] = median(triangles);
    state.counters["shadow_triangles"] = median(shadowTriangles);
  }
}

BENCHMARK_CAPTURE(BM_Frame, main_menu, "MainMenu", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, main_menu, "MainMenu", false)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, main_menu_moving, "MainMenu", true, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, main_menu_moving_medium, "MainMenu", true, kMediumLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, main_menu_moving_low, "MainMenu", true, kLowLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, main_menu_moving, "MainMenu", true)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
// A fixed count, so an instruction count (callgrind) compares across builds.
BENCHMARK_CAPTURE(BM_Views, main_menu, "MainMenu")
    ->Iterations(pk::bench::iterations(20000))
    ->Unit(benchmark::kMicrosecond);
// The budget of a windowed frame (16.7 ms) holds with a test interstitial over the menu.
BENCHMARK_CAPTURE(BM_Frame, main_menu_interstitial, "MainMenuAd", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, main_menu_interstitial, "MainMenuAd", false)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, character_screen, "CharacterSelection", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, character_screen, "CharacterSelection", false)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Views, character_screen, "CharacterSelection")
    ->Iterations(pk::bench::iterations(20000))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, busy_course_moving, "BusyCourse", true, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, busy_course_moving, "BusyCourse", true)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, level_run_moving, "LevelRun", true, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, level_run_moving, "LevelRun", true)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, range_effects, "ShootingLevel", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, range_effects, "ShootingLevel", false)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, level_hud, "GamePlay", false, kHighLevel)
    ->UseManualTime()
    ->MinTime(pk::bench::minTime(3.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Passes, level_hud, "GamePlay", false)
    ->Iterations(pk::bench::iterations(60))
    ->Unit(benchmark::kMillisecond);

// Last: it leaves the level's end on screen.
BENCHMARK_CAPTURE(BM_BotRun, bot_run, "forest:10", false, false)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BotRun, bot_run_ghost, "forest:10", false, true)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BotRun, bot_run_passes, "forest:10", true, false)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BotRun, bot_run_ghost_passes, "forest:10", true, true)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1))
    ->Unit(benchmark::kMillisecond);

}  // namespace
