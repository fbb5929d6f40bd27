#include "app/windowed_run.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game_icon.h"
#include "app/keyboard_player.h"
#include "app/sanitizer_driver_support.h"
#include "platform/app/application.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/files/file_io.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/store/prefs.h"
#include "platform/view/frame_presenter.h"
#include "platform/view/texture_library.h"
#include "play/autoplay_run.h"
#include "play/replay_run.h"
#include "shell/level/character_manager.h"
#include "shell/progress/store_keys.h"

namespace pk {
namespace fs = std::filesystem;

namespace {

// The autoplay demo's end, held: the 3 s banner, the success panel's 2.5 s of count-ups, then
// time to read the tally (a failure's panel shows after the same 3 s).
constexpr float kDemoEndSeconds = 9.0f;
// Frames in a row that drew nothing new before the loop idles, and an idle frame's length (the
// longest step a frame may take).
constexpr int kStillFramesBeforeIdling = 10;
constexpr int kIdleFrameMilliseconds = 100;

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

}  // namespace

std::optional<int> runWindowed(Game& game, const WindowedOptions& options) {
  pinGraphicsDriverForLeakChecks();
  // The defaults suit both a GPU and the CPU rasteriser: the window drops multisampling on the
  // latter, and the renderer redraws the shadow map and the scene only when something moved.
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  auto window = Window::create(wo);
  if (!window) return std::nullopt;
  constexpr int kWindowIconSize = 64;
  window->setIcon(drawGameIcon(kWindowIconSize).data(), kWindowIconSize);
  auto renderer = Renderer::create(RendererOptions::forDriver(window->softwareRasteriser()));
  if (!renderer) {
    Log::error("the renderer could not start");
    return std::nullopt;
  }
  InputState input;
  Input::install(&input);
  struct Uninstall {
    ~Uninstall() { Input::install(nullptr); }
  } uninstall;
  FramePresenter presenter;
  TextureLibrary textures(*renderer);
  presenter.scene().useTextures(&textures);
  // A frame that would show what the window shows already is not drawn, nor swapped; nor is
  // anything drawn while the window is minimised. Screenshots read the frame just drawn back, so
  // their runs draw every frame.
  const bool drawEveryFrame = !options.screenshot.empty();
  bool drew = false;
  auto present = [&] {
    drew = false;
    if (window->minimized() && !drawEveryFrame) return;
    if (window->takeExposed() || drawEveryFrame) presenter.forgetShown();
    drew = presenter.present(*renderer, window->drawableSize(),
                             static_cast<float>(Time::unscaledTime()));
  };
  const float step = 1.0f / static_cast<float>(options.fps);
  auto saveShot = [&]() -> int {
    if (!renderer->saveScreenshot(options.screenshot)) {
      Log::error("cannot write the screenshot " + options.screenshot);
      return 1;
    }
    Log::info("screenshot written to " + options.screenshot);
    return 0;
  };

  if (!options.screenshot.empty() && !options.script.empty()) {
    std::string text, error;
    if (!FileIO::readAll(options.script, text, error, std::size_t(16) << 20)) {
      Log::error("cannot read the script: " + error);
      return 2;
    }
    std::istringstream in(std::move(text));
    // The script plays without drawing; only the picture's frame is rendered.
    Console console(game, std::cout);
    fs::path dir = fs::path(options.script).parent_path();
    const int failures = console.runScript(in, fs::path(options.script).filename().string(),
                                           dir.empty() ? "." : dir);
    console.printSummary();
    game.setRenderHook(present);
    game.frame(step);  // draw what the script left on screen
    const int shot = saveShot();
    return failures == 0 ? shot : 1;
  }

  game.setRenderHook(present);
  if (!options.autoplay.empty() || !options.replay.empty()) {
    // A watchable demo: the bot plays with its own input; the window still closes on request.
    // With a screenshot, the picture is taken `after` game seconds into the level and the run
    // stops there (fixed steps, so every picture of a sequence shows the same run).
    FramePacer pacer(options.fps);
    const bool shot = !options.screenshot.empty();
    bool taken = false;
    bool closed = false;
    std::uint64_t framesPlayed = 0;
    int shotResult = 0;
    const double startTime = Time::time();
    std::unique_ptr<KeyboardPlayer> player;
    if (!options.keys.empty()) {
      player = std::make_unique<KeyboardPlayer>();
      std::string error;
      if (!player->load(options.keys, error)) {
        Log::error("--keys: " + error);
        return 2;
      }
    }
    auto frame = [&](float dt) {
      input.beginFrame();
      if (player) {
        if (const Object* runner = CharacterManager::SelectedPlayer.get())
          player->step(*window, runner->position().z, Time::time());
      }
      window->pumpEvents(input);
      if (input.quitRequested() || Application::quitRequested()) {
        closed = true;
        return false;
      }
      game.frame(dt);
      ++framesPlayed;
      if (shot && Time::time() - startTime + 1e-6 >= options.after) {
        shotResult = saveShot();
        taken = true;
        return false;
      }
      if (drew) window->swap();
      if (!shot) pacer.wait();
      return true;
    };
    const AutoplayResult r = options.replay.empty() ? autoplayLevel(options.autoplay, frame, step,
                                                                    false, player != nullptr)
                                                    : replayLevel(options.replay, frame, step);
    if (shot && taken) return shotResult;
    if (shot) {
      // The run ended before the picture's time. Say so; when the level did play, the picture
      // is of where it ended, so the maintainer still sees the outcome.
      const std::string asked = "the screenshot at " + seconds(options.after) + " s";
      if (closed || framesPlayed == 0) {
        Log::error(asked + " was not taken: " +
                   (closed ? "the window was closed" : "the level did not start") +
                   "; no picture written");
        return 1;
      }
      Log::error(asked + " was not taken: the level ended " + seconds(Time::time() - startTime) +
                 " s into the run; " + options.screenshot + " shows its last frame");
      game.frame(step);  // draw the ending once more: a swapped frame cannot be read back
      saveShot();
      return 1;
    }
    // The end of the run stays on the screen a moment (the success panel counting up, or the
    // failure), as a player sees it, before the demo closes.
    for (float shown = 0.0f; shown < kDemoEndSeconds && frame(step); shown += step) {
    }
    return r.finished ? 0 : 1;
  }
  if (!options.script.empty()) {
    // A script in the window (--window): its frames are drawn and shown as it runs them, then
    // the game goes on in the player's hands from where the script left it.
    std::ifstream in(options.script);
    if (!in) {
      Log::error("cannot read the script " + options.script);
      return 2;
    }
    game.setRenderHook([&] {
      present();
      if (drew) window->swap();
    });
    // Making the window queued hide and show events. Read now, before the script can start a
    // level, they pause nothing; read on the loop's first frame, they would pause its level.
    input.beginFrame();
    window->pumpEvents(input);
    input.beginFrame();
    Console console(game, std::cout);
    fs::path dir = fs::path(options.script).parent_path();
    const int failures = console.runScript(in, fs::path(options.script).filename().string(),
                                           dir.empty() ? "." : dir);
    console.printSummary();
    std::cout.flush();
    game.setRenderHook(present);
    if (failures > 0) return 1;
  } else {
    std::string error;
    if (!game.boot(error)) {
      Log::error("cannot start: " + error);
      return 1;
    }
  }
  Input::install(&input);
  FramePacer pacer(options.fps);
  const bool shooting = !options.screenshot.empty();
  int stillFrames = 0;
  // The display mode the player chose (stored, the Controls panel) and F11 stay one choice.
  unsigned modesApplied = Application::modeChanges() - 1;  // the stored mode applies at once
  for (;;) {
    if (!shooting && Application::modeChanges() != modesApplied) {
      window->setFullscreen(Application::fullscreen());
      window->setVsync(Application::vsync());
      modesApplied = Application::modeChanges();
      // What the window system now has, read back (a driver may refuse the swap interval).
      Log::info(std::string("window: ") + (window->fullscreenShown() ? "fullscreen" : "windowed") +
                ", swap interval " + std::to_string(window->swapInterval()));
    }
    input.beginFrame();
    window->pumpEvents(input);
    if (!shooting && window->fullscreen() != Application::fullscreen()) {
      Application::setFullscreen(window->fullscreen());  // F11
      Prefs::setInt(store_keys::kFullscreen.name, window->fullscreen() ? 1 : 0);
      modesApplied = Application::modeChanges();
    }
    if (input.quitRequested() || Application::quitRequested()) break;
    // While a test ad covers the screen it takes the input: the game under it gets none.
    const bool adCovers = presenter.ads().handleInput(input);
    if (!adCovers) presenter.ui().handleInput(input);
    // A mouse drag of the camera holds the pointer; the pause, a panel, the button's release or
    // the window's focus going elsewhere let it go.
    window->holdPointer(!adCovers && !input.unfocused() && presenter.ui().holdsPointer());
    Input::install(adCovers ? nullptr : &input);
    // The real clock, but never more than a tenth of a second per frame (a stall or a debugger
    // must not fling the game forward). Screenshots run on fixed steps for repeatable pictures.
    const float dt =
        shooting ? step : std::clamp(static_cast<float>(pacer.lastFrameSeconds()), 0.0f, 0.1f);
    game.frame(Time::frameCount() == 0 ? step : dt);
    if (shooting && Time::time() + 1e-6 >= options.after) return saveShot();
    if (drew) window->swap();
    if (options.maxFrames > 0 &&
        Time::frameCount() >= static_cast<std::uint64_t>(options.maxFrames))
      break;
    if (shooting) continue;
    // A screen that stays still (a menu, a dialog, the pause panel) or a minimised window plays
    // its frames at a tenth of a second, woken at once by any event: next to no CPU, and the
    // game's clock still keeps to the real one (a frame's step is at most that tenth).
    stillFrames = drew ? 0 : stillFrames + 1;
    if (stillFrames >= kStillFramesBeforeIdling) window->waitForEvent(kIdleFrameMilliseconds);
    pacer.wait();
  }
  return 0;
}

}  // namespace pk
