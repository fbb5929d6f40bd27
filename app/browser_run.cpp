// The game in a browser page: the browser build's entry point, in place of main.cpp and the
// windowed run. The page (platform/web/page) mounts the data directory and starts the program;
// the program opens the canvas as its window and hands every frame to the browser's animation
// frames (see platform/web/browser_page.h for the adaptations).
//
// The page and the browser test reach the game through three calls: pk_run_script (an
// automation script's text; the same console as --script, its report returned), pk_rect (where
// a button a console path names is on the page, in CSS pixels) and pk_persist_now.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/adsdk/reachability.h"
#include "platform/app/application.h"
#include "platform/automation/console.h"
#include "platform/automation/console_members.h"
#include "platform/automation/console_paths.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/view/frame_presenter.h"
#include "platform/view/texture_library.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_storage.h"

namespace pk {
namespace {

// Where the page's files sit in the program's file system (see app/CMakeLists.txt).
constexpr const char* kAssets = "/game/assets";
constexpr const char* kGenerated = "/game/generated";
constexpr const char* kDataDir = "/data";

struct BrowserRun {
  explicit BrowserRun(GameOptions options) : game(std::move(options), registerGameTypes) {}
  Game game;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<TextureLibrary> textures;
  InputState input;
  FramePresenter presenter;
  BrowserStorage storage{kDataDir};
  double lastMs = 0.0;
  bool reachableBySettings = false;
};

BrowserRun* g_run = nullptr;

void frame() {
  BrowserRun& r = *g_run;
  const double nowMs = emscripten_get_now();
  // The real clock, but never more than a tenth of a second per frame: a tab coming back from
  // the background must not fling the level forward.
  const float dt = r.lastMs == 0.0
                       ? 1.0f / 60.0f
                       : std::clamp(static_cast<float>((nowMs - r.lastMs) / 1000.0), 0.0f, 0.1f);
  r.lastMs = nowMs;
  if (!browser_page::online()) NetReachability::setFromSettings(Reachability::NotReachable);
  r.input.beginFrame();
  r.window->pumpEvents(r.input);
  const bool adCovers = r.presenter.ads().handleInput(r.input);
  if (!adCovers) r.presenter.ui().handleInput(r.input);
  Input::install(adCovers ? nullptr : &r.input);
  r.game.frame(dt);
  r.window->swap();
  r.storage.afterFrame();
}

}  // namespace
}  // namespace pk

extern "C" {

// Runs an automation script given as text; returns its report (the console's lines and the
// closing "N passed, M failed"). The script plays its frames at once, drawing each.
EMSCRIPTEN_KEEPALIVE const char* pk_run_script(const char* text) {
  static std::string report;
  if (!pk::g_run) return "";
  std::ostringstream out;
  std::istringstream in(text ? text : "");
  pk::Console console(pk::g_run->game, out);
  console.runScript(in, "page", "/game/scripts");
  console.printSummary();
  report = out.str();
  pk::g_run->storage.afterFrame();
  return report.c_str();
}

// "x y w h" of the button (or any drawn element) that a console path such as
// "MainMenuScript.PlayButton" refers to, in the page's CSS pixels; "" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* pk_rect(const char* path) {
  static std::string answer;
  answer.clear();
  if (!pk::g_run || !path) return "";
  std::ostringstream sink;
  pk::ConsoleSession session(pk::g_run->game, sink);
  pk::Object* object = nullptr;
  try {
    object = pk::objectOf(pk::resolvePath(session, path).value);
  } catch (const std::exception&) {
    object = nullptr;
  }
  pk::Rect rect;
  if (!object || !pk::g_run->presenter.ui().rectOf(*object, rect)) return "";
  const glm::ivec2 drawable = pk::g_run->window->drawableSize();
  const glm::ivec2 css = pk::g_run->window->size();
  const float sx = css.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(css.x) : 1.0f;
  const float sy = css.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(css.y) : 1.0f;
  std::ostringstream o;
  o << rect.x / sx << ' ' << rect.y / sy << ' ' << rect.w / sx << ' ' << rect.h / sy;
  answer = o.str();
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void pk_persist_now() { pk::BrowserStorage::persistNow(); }

}  // extern "C"

int main() {
  using namespace pk;
  GameOptions options;
  options.paths.assets = kAssets;
  options.paths.generated = kGenerated;
  options.dataDir = kDataDir;
  options.headless = false;
  options.realAudio = true;
  g_run = new BrowserRun(std::move(options));  // lives as long as the page
  BrowserRun& r = *g_run;
  std::string error;
  if (!r.game.start(error)) {
    Log::error("cannot start: " + error);
    return 1;
  }
  if (browser_page::storageRefused())
    Log::warning("storage: the browser refused this page's storage; progress lasts this visit");
  WindowOptions wo;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  wo.width = std::max(static_cast<int>(cssW), 320);
  wo.height = std::max(static_cast<int>(cssH), 240);
  wo.resizable = true;
  r.window = Window::create(wo);
  if (!r.window) {
    Log::error("cannot open the page's WebGL 2 canvas");
    return 1;
  }
  r.renderer = Renderer::create(RendererOptions::forDriver(r.window->softwareRasteriser()));
  if (!r.renderer) {
    Log::error("the renderer could not start");
    return 1;
  }
  Input::install(&r.input);
  r.textures = std::make_unique<TextureLibrary>(*r.renderer);
  r.presenter.scene().useTextures(r.textures.get());
  r.game.setRenderHook([] {
    g_run->presenter.present(*g_run->renderer, g_run->window->drawableSize(),
                             static_cast<float>(Time::unscaledTime()));
  });
  if (!r.game.boot(error)) {
    Log::error("cannot start: " + error);
    return 1;
  }
  EM_ASM(if (Module.pkStarted) Module.pkStarted(););
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
