// The game in a browser page: the browser build's entry point, in place of main.cpp and the
// windowed run. The page (platform/web/page) mounts the data directory and starts the program;
// the program opens the canvas as its window and hands every frame to the browser's animation
// frames (see platform/web/browser_page.h for the adaptations).
//
// The page and the browser test reach the game through a few calls: pk_run_script (an
// automation script's text; the same console as --script, its report returned), pk_rect (where
// a button is on the page, in CSS pixels), pk_touch_bot (the bot plays the running level with
// fingers on the touch screen), pk_page_hidden (the page went out of view or came back),
// pk_page_fullscreen (the page's full screen changed) and pk_persist_now.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/adsdk/ad_overlay.h"
#include "platform/adsdk/reachability.h"
#include "platform/app/application.h"
#include "platform/automation/console.h"
#include "platform/automation/console_members.h"
#include "platform/automation/console_paths.h"
#include "platform/automation/pressable_button.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/play_controls.h"
#include "platform/view/frame_presenter.h"
#include "platform/view/texture_library.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_storage.h"
#include "play/autoplay_bot.h"
#include "play/course_route.h"
#include "play/game_play_script.h"
#include "shell/level/character_manager.h"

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
  // The display-mode changes (Application::modeChanges) the page has followed.
  unsigned modesApplied = 0;
  // The page's view changed between frames (pk_page_hidden): applied to the input once the
  // frame's own events are in, as the window's focus events are.
  enum class PageView { Unchanged, Hidden, Shown } pageView = PageView::Unchanged;
  bool drewFirstFrame = false;
};

BrowserRun* g_run = nullptr;

// The last frames' timings for the benchmarks (bench/web_bench.mjs): the main thread's work on
// each frame and the time between animation frames, in milliseconds. Kept in a fixed ring, so
// measuring costs no allocation.
struct FrameTimes {
  static constexpr std::size_t kFrames = 8192;
  std::array<float, kFrames> work{}, interval{};
  std::size_t count = 0;
  void add(float workMs, float intervalMs) {
    work[count % kFrames] = workMs;
    interval[count % kFrames] = intervalMs;
    ++count;
  }
};
FrameTimes g_frameTimes;

// The bot as a player's fingers: each frame it decides what it would hold, and the page puts
// fingers on the on-screen joystick and buttons to hold just that, as real touch events on the
// canvas; they reach the game the way a player's do (SDL's touch events, the window, the UI's
// drag areas, the level's controls). The finger work happens before the frame reads its events,
// so the bot's decision and the touches that carry it out fall in one frame.
struct TouchBot {
  AutoplayBot bot;
  bool running = false;
};
TouchBot* g_touchBot = nullptr;

// clang-format off
EM_JS(void, pk_touch_fingers, (const float* f), {
  // f: for each of stick, jump, crouch, action: down (0/1), x, y (CSS pixels, page).
  const canvas = Module.canvas;
  const state = Module.pkFingers || (Module.pkFingers = {});
  const names = ['stick', 'jump', 'crouch', 'action'];
  const base = f >> 2;
  const touchOf = (id, x, y) => new Touch({identifier: id, target: canvas, clientX: x, clientY: y,
                                           pageX: x, pageY: y, radiusX: 4, radiusY: 4, force: 1});
  const send = (type, changed) => {
    const all = Object.values(state).map((s) => touchOf(s.id, s.x, s.y));
    canvas.dispatchEvent(new TouchEvent(type, {bubbles: true, cancelable: true, touches: all,
                                               targetTouches: all, changedTouches: changed}));
  };
  names.forEach((name, i) => {
    const down = HEAPF32[base + 3 * i] > 0.5;
    const x = HEAPF32[base + 3 * i + 1], y = HEAPF32[base + 3 * i + 2];
    const s = state[name];
    if (down && !s) {
      state[name] = {id: 900 + i, x: x, y: y};
      send('touchstart', [touchOf(900 + i, x, y)]);
    } else if (down && s && (s.x !== x || s.y !== y)) {
      s.x = x; s.y = y;
      send('touchmove', [touchOf(s.id, x, y)]);
    } else if (!down && s) {
      delete state[name];
      send('touchend', [touchOf(s.id, s.x, s.y)]);
    }
  });
});
// clang-format on

// The centre of a control on the page, in CSS pixels; false when it is not on screen.
bool controlCentre(const Object* control, glm::vec2& out) {
  BrowserRun& r = *g_run;
  Rect rect;
  if (!control || !control->activeInHierarchy() || !r.presenter.ui().rectOf(*control, rect))
    return false;
  const glm::vec2 drawable = r.window->drawableSize();
  const glm::vec2 css = r.window->size();
  out = rect.center() * (css / drawable);
  return true;
}

void touchBotFrame(float dt) {
  TouchBot& t = *g_touchBot;
  if (!t.running) return;
  float fingers[12] = {};
  auto* controls = g_run->game.engine().scenes().findFirst<PlayControls>();
  if (!controls || !controls->isActiveAndEnabled() || GamePlayScript::GameComplete) {
    t.bot.end();
    t.running = false;
    pk_touch_fingers(fingers);  // every finger up
    Log::info("touch bot: the level's controls are gone; fingers up");
    return;
  }
  if (Time::timeScale() == 0.0f) {
    // The level stands still (its pause panel, a dialog): a player's hands are off the
    // controls, and a finger left on the stick would keep the panel's buttons from a tap.
    pk_touch_fingers(fingers);
    return;
  }
  t.bot.steer(dt * Time::timeScale());
  const AutoplayBot::Hands& hands = t.bot.hands();
  glm::vec2 c;
  if (Joystick* stick = controls->joystick.get(); stick && controlCentre(&stick->object(), c)) {
    // The knob travels `radius` reference pixels: the UI's scale to the drawable, then to CSS.
    const glm::vec2 drawable = g_run->window->drawableSize();
    const glm::vec2 css = g_run->window->size();
    const float scale = std::min(drawable.x / 1280.0f, drawable.y / 720.0f) * (css.x / drawable.x);
    const bool held = glm::length(hands.stick) > 0.0f;
    fingers[0] = held ? 1.0f : 0.0f;
    fingers[1] = c.x + hands.stick.x * stick->radius * scale;
    fingers[2] = c.y - hands.stick.y * stick->radius * scale;
    if (held && !(stick->dragging)) {
      // A finger comes down on the centre first; the move to the lean follows next frame.
      fingers[1] = c.x;
      fingers[2] = c.y;
    }
  }
  const struct {
    HoldButton* button;
    bool held;
  } buttons[3] = {{controls->jumpButton.get(), hands.jump},
                  {controls->crouchButton.get(), hands.crouch},
                  {controls->actionButton.get(), hands.action}};
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i].button || !controlCentre(&buttons[i].button->object(), c)) continue;
    fingers[3 + 3 * i] = buttons[i].held ? 1.0f : 0.0f;
    fingers[4 + 3 * i] = c.x;
    fingers[5 + 3 * i] = c.y;
  }
  pk_touch_fingers(fingers);
}

// clang-format off
// The page takes its full screen as the game's setting has it (page/game.js).
EM_JS(void, pk_page_follow_fullscreen, (int on), {
  if (Module.pkFullscreen) Module.pkFullscreen(on);
});
// clang-format on

// The player quit (the main menu's Quit, confirmed). A page cannot close its own tab, so the
// game ends where it stands: its progress written back, no more frames, and the page says so
// and offers to play again, instead of a Quit button that seems to do nothing.
void endGame() {
  Log::info("page: the player quit; the game has ended");
  BrowserStorage::persistNow();
  emscripten_cancel_main_loop();
  EM_ASM(if (Module.pkEnded) Module.pkEnded(););
}

void frame() {
  BrowserRun& r = *g_run;
  const double nowMs = emscripten_get_now();
  const double intervalMs = r.lastMs == 0.0 ? 0.0 : nowMs - r.lastMs;
  // The real clock, but never more than a tenth of a second per frame: a tab coming back from
  // the background must not fling the level forward.
  const float dt = r.lastMs == 0.0
                       ? 1.0f / 60.0f
                       : std::clamp(static_cast<float>((nowMs - r.lastMs) / 1000.0), 0.0f, 0.1f);
  r.lastMs = nowMs;
  if (!r.drewFirstFrame && Time::frameCount() == 0) {
    // The start scene begins its wait in this frame: what the player already saw of its picture
    // on the page counts toward it. (A script run from the address before this frame started
    // the scene already; it waits its whole time, as on the desktop.)
    const float seen = browser_page::startPictureSeen();
    Application::setStartPictureSeen(seen);
    if (seen > 0.0f)
      Log::info("page: the start picture was on screen for " + std::to_string(seen) +
                " s; the start scene counts it toward its wait");
  }
  touchBotFrame(dt);
  NetReachability::setLinkUp(browser_page::online());
  r.input.beginFrame();
  r.window->pumpEvents(r.input);
  if (r.pageView != BrowserRun::PageView::Unchanged)
    r.input.windowFocusLost(r.pageView == BrowserRun::PageView::Hidden);
  r.pageView = BrowserRun::PageView::Unchanged;
  const bool adCovers = r.presenter.ads().handleInput(r.input);
  if (!adCovers) r.presenter.ui().handleInput(r.input);
  Input::install(adCovers ? nullptr : &r.input);
  r.game.frame(dt);
  if (Application::modeChanges() != r.modesApplied) {
    // The Controls panel's Fullscreen, asked for in the frame of the player's tap on it: the
    // browser still counts that tap as the gesture a page needs for full screen.
    r.modesApplied = Application::modeChanges();
    pk_page_follow_fullscreen(Application::fullscreen() ? 1 : 0);
  }
  r.window->swap();
  if (!r.drewFirstFrame) {
    r.drewFirstFrame = true;
    browser_page::firstFrameShown();
  }
  r.storage.afterFrame();
  g_frameTimes.add(static_cast<float>(emscripten_get_now() - nowMs),
                   static_cast<float>(intervalMs));
  if (Application::quitRequested()) endGame();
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

// "x y w h" of a drawn element in the page's CSS pixels; "" when it is not on screen. `what`
// is a console path to it ("GamePlayScript.OkBtn"), "press Type.Operation [ARG]": the button
// the console's `press` would tap, or "ad close" / "ad skip": the button of the test ad on screen.
EMSCRIPTEN_KEEPALIVE const char* pk_rect(const char* what) {
  static std::string answer;
  answer.clear();
  if (!pk::g_run || !what) return "";
  const std::string text = what;
  pk::Object* object = nullptr;
  pk::Rect rect;
  const glm::vec2 drawableSize(pk::g_run->window->drawableSize());
  if (text == "ad close" || text == "ad skip") {
    // The test ad's own button, where the overlay draws it (the ad is the platform's, no scene's).
    const pk::AdWorld::Showing top = pk::AdWorld::showing();
    const pk::AdButton want = text == "ad close" ? pk::AdButton::Close : pk::AdButton::Skip;
    if (!top.showingNow || pk::AdOverlay::buttonOf(top.format) != want) return "";
    const pk::FullScreenAdLayout l = pk::fullScreenAdLayout(drawableSize);
    const pk::AdBox& box = want == pk::AdButton::Close ? l.closeButton : l.skipButton;
    rect = pk::Rect{box.min.x, box.min.y, box.size.x, box.size.y};
  } else if (text.rfind("press ", 0) == 0) {
    const std::string rest = text.substr(6);
    const std::size_t dot = rest.find('.'), space = rest.find(' ');
    if (dot == std::string::npos) return "";
    const std::string type = rest.substr(0, dot);
    const std::string op =
        rest.substr(dot + 1, space == std::string::npos ? std::string::npos : space - dot - 1);
    const std::optional<std::string> arg =
        space == std::string::npos ? std::nullopt : std::optional(rest.substr(space + 1));
    if (pk::Button* b = pk::pressableButton(pk::g_run->game.engine().scenes(), type, op, arg))
      object = &b->object();
  } else {
    std::ostringstream sink;
    pk::ConsoleSession session(pk::g_run->game, sink);
    try {
      object = pk::objectOf(pk::resolvePath(session, text).value);
    } catch (const std::exception&) {
      object = nullptr;
    }
  }
  if (!object && rect.w <= 0.0f) return "";
  if (object && !pk::g_run->presenter.ui().rectOf(*object, rect)) return "";
  const glm::ivec2 drawable = pk::g_run->window->drawableSize();
  const glm::ivec2 css = pk::g_run->window->size();
  const float sx = css.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(css.x) : 1.0f;
  const float sy = css.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(css.y) : 1.0f;
  std::ostringstream o;
  o << rect.x / sx << ' ' << rect.y / sy << ' ' << rect.w / sx << ' ' << rect.h / sy;
  answer = o.str();
  return answer.c_str();
}

// The page went out of view (another tab, the phone's home screen, a portrait phone) or came
// back. A hidden page gets no animation frames, so one frame runs now: a running level pauses
// in it with its pause panel, as a window losing the focus pauses it, and the player comes back
// to that panel. What the frame saved goes to disk with it.
EMSCRIPTEN_KEEPALIVE void pk_page_hidden(int hidden) {
  if (!pk::g_run) return;
  pk::g_run->pageView = hidden ? pk::BrowserRun::PageView::Hidden : pk::BrowserRun::PageView::Shown;
  if (hidden) pk::frame();
}

// The page's full screen as the browser has it now (the first tap on a phone, the browser's own
// Escape, a refused request): what the game's settings show, and nothing to apply again.
EMSCRIPTEN_KEEPALIVE void pk_page_fullscreen(int on) {
  if (!pk::g_run) return;
  pk::Application::setFullscreen(on != 0);
  pk::g_run->modesApplied = pk::Application::modeChanges();
}

EMSCRIPTEN_KEEPALIVE void pk_persist_now() { pk::BrowserStorage::persistNow(); }

// The frames timed since the last call (at most the ring's size), as "work interval" lines in
// milliseconds; the ring starts over.
EMSCRIPTEN_KEEPALIVE const char* pk_frame_times() {
  static std::string answer;
  pk::FrameTimes& t = pk::g_frameTimes;
  const std::size_t n = std::min(t.count, pk::FrameTimes::kFrames);
  std::ostringstream o;
  for (std::size_t i = t.count - n; i < t.count; ++i)
    o << t.work[i % pk::FrameTimes::kFrames] << ' ' << t.interval[i % pk::FrameTimes::kFrames]
      << '\n';
  t.count = 0;
  answer = o.str();
  return answer.c_str();
}

// Starts the bot on the running level's route with the player's runner, its fingers on the touch
// screen; returns "" or why it cannot. It lets go when the level's controls go (the goal, a
// failure, leaving the level).
EMSCRIPTEN_KEEPALIVE const char* pk_touch_bot() {
  static std::string error;
  error.clear();
  if (!pk::g_run) return "the game has not started";
  if (!pk::g_touchBot) pk::g_touchBot = new pk::TouchBot();
  pk::TouchBot& t = *pk::g_touchBot;
  pk::SceneManager& scenes = pk::g_run->game.engine().scenes();
  CourseRoute* route = scenes.findFirst<CourseRoute>();
  if (!route) return "the scene has no course route";
  pk::Object* runner = CharacterManager::SelectedPlayer.get();
  pk::ThirdPersonController* cc = runner ? runner->getComponent<pk::ThirdPersonController>()
                                         : scenes.findFirst<pk::ThirdPersonController>();
  if (!cc) return "the scene has no runner";
  t.bot.end();
  t.bot.handsOnly = true;
  if (!t.bot.begin(*route, *cc, error)) return error.c_str();
  t.running = true;
  pk::Log::info("touch bot: playing the level with fingers on the screen");
  return "";
}

}  // extern "C"

int main() {
  using namespace pk;
  GameOptions options;
  options.paths.assets = kAssets;
  options.paths.generated = kGenerated;
  options.dataDir = kDataDir;
  options.headless = false;
  options.realAudio = true;
  options.settingsPreset = browser_page::settingsPresetAsked();
  g_run = new BrowserRun(std::move(options));  // lives as long as the page
  BrowserRun& r = *g_run;
  // The browser's animation frames pace the game to the display: vsync is on and stays on.
  Application::setPacedByDisplay(true);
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
  const bool software = browser_page::softwareWebgl();
  if (software) wo.msaaSamples = 0;
  Log::info("page: WebGL on " + browser_page::webglRenderer() +
            (software ? " (a CPU rasteriser: the software options)" : ""));
  r.window = Window::create(wo);
  if (!r.window) {
    Log::error("cannot open the page's WebGL 2 canvas");
    return 1;
  }
  r.renderer =
      Renderer::create(RendererOptions::forDriver(software || r.window->softwareRasteriser()));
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
  // A page starts as a page whatever the stored display mode: full screen needs the player's
  // gesture (the first tap on a phone, the Controls panel's Fullscreen).
  Application::setFullscreen(false);
  r.modesApplied = Application::modeChanges();
  EM_ASM(if (Module.pkStarted) Module.pkStarted(););
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
