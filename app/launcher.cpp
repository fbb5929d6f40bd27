/*
 * Parses the command line, settles which single kind of run is wanted, and drives one Game through
 * it. The options are turned into GameOptions first, because the Game takes its copy when
 * constructed and is started before any mode uses it. A windowed run is tried when one is wanted;
 * if no window opens, control falls through to the headless modes, except for a screenshot, which
 * fails. Each mode's helper returns the process exit code: 0 for success, 1 for a run that failed,
 * and 2 mostly for options that contradict each other or a script that is not there.
 */
#include "app/launcher.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/controls_help.h"
#include "app/player_dirs.h"
#include "app/windowed_run.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/files/file_io.h"
#include "play/replay_run.h"
#include "play/run_library.h"

namespace pk {
namespace fs = std::filesystem;

namespace {

// Far beyond any script we write; a device or a runaway file is not a script.
constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;

// The failure count from the console becomes the exit code: none gives 0, one or more gives 1. The
// directory handed over with the script is the script file's own, or the working directory for
// standard input.
int runScript(Game& game, const std::string& script) {
  Console console(game, std::cout);
  int failures = 0;
  if (script == "-") {
    std::error_code ec;  // a working directory that is gone leaves script paths as given
    failures = console.runScript(std::cin, "-", fs::current_path(ec));
  } else {
    std::string text, error;
    if (!FileIO::readAll(script, text, error, kMaxScriptBytes)) {
      std::error_code ec;
      // Looks at the link itself, so a dangling symlink counts as present and exits 1, while a
      // path with nothing there exits 2.
      const bool missing = !fs::exists(fs::symlink_status(script, ec));
      std::cout << "ERROR " << script << ":0: cannot read the script: " << error << std::endl;
      return missing ? 2 : 1;
    }
    std::istringstream in(std::move(text));
    fs::path dir = fs::path(script).parent_path();
    std::error_code ec;
    // A bare name such as "run.txt" has no parent path, so the working directory stands in for it.
    if (dir.empty()) dir = fs::current_path(ec);
    failures = console.runScript(in, fs::path(script).filename().string(), dir);
  }
  console.printSummary();
  return failures == 0 ? 0 : 1;
}

// The bot's run of one level; the exit code says whether the goal was reached in time.
int runAutoplay(Game& game, const std::string& spec) {
  std::string report;
  // An empty answer from the game counts as not finished, so it exits 1 as well.
  const bool finished = game.autoplay(spec, report).value_or(false);
  std::cout << report << std::endl;
  return finished ? 0 : 1;
}

// The stored best run of one level, watched; the exit code says whether it reached the goal at
// its recorded time.
int runReplay(Game& game, const std::string& spec) {
  // The replay code sets the pace: each call moves the game on by one frame of the length it asks
  // for.
  const AutoplayResult r = replayLevel(spec, [&game](float dt) {
    game.frame(dt);
    return true;
  });
  std::cout << r.line << std::endl;
  return r.finished ? 0 : 1;
}

// --export-run MODE:LEVEL FILE and --import-run FILE: one line each, exit 0 when done.
int runFileOfRun(Game& game, const std::vector<std::string>& exportArgs,
                 const std::string& importFile) {
  std::string line, error;
  bool ok = false;
  // The option takes exactly two values, so a non-empty list has both MODE:LEVEL and FILE.
  // Exporting works on the started game without booting it; importing has to boot first.
  if (!exportArgs.empty()) {
    ok = run_library::exportRun(exportArgs[0], exportArgs[1], line);
  } else {
    // The course a run is checked against is the level's template as the game ships it.
    if (!game.boot(error)) {
      Log::error("cannot start: " + error);
      return 1;
    }
    RunTrack run;
    ok = run_library::importRun(importFile, run, line);
  }
  if (ok)
    Log::info(line);
  else
    Log::error(line);
  std::cout << line << std::endl;
  return ok ? 0 : 1;
}

// Plays a fixed number of frames at 1/60 second each, however long they take in real time: the
// default 600 frames make 10 game seconds. With 0 frames it boots and exits 0. A quit request ends
// the loop early and still counts as success.
int runHeadless(Game& game, int frames) {
  std::string error;
  if (!game.boot(error)) {
    Log::error("cannot start: " + error);
    return 1;
  }
  Scene* last = nullptr;
  for (int i = 0; i < frames; ++i) {
    game.frame(1.0f / 60.0f);
    Scene* now = game.engine().scenes().activeScene();
    // Logs a scene only when it changes. A frame with no active scene is remembered too, so the
    // same scene returning after such a gap is logged again.
    if (now != last && now) Log::info("scene: " + now->name());
    last = now;
    if (game.quitRequested().value_or(false)) break;
  }
  return 0;
}

// Game seconds a screenshot may wait: ten minutes of play is far more than any picture needs, and a
// bound keeps a typo such as 1e30 (or nan, which compares false with everything) from running
// forever.
constexpr double kMaxScreenshotWait = 600.0;

// A CLI11 validator sees the raw text and returns an empty string to accept it or a message to
// reject it. "2.5" passes; "2.5s" fails because only 3 of its 4 characters were read; "1e30" is
// finite but above the limit; "1e999" makes stod throw and is caught.
const CLI::Validator kScreenshotWait(
    [](std::string& text) -> std::string {
      double v = 0;
      std::size_t used = 0;
      try {
        v = std::stod(text, &used);
      } catch (const std::exception&) {
        return "expected game seconds, got \"" + text + "\"";
      }
      if (used != text.size() || !std::isfinite(v) || v < 0 || v > kMaxScreenshotWait)
        return "expected game seconds from 0 to " +
               std::to_string(static_cast<int>(kMaxScreenshotWait)) + ", got \"" + text + "\"";
      return {};
    },
    "SECONDS", "ScreenshotWait");

const CLI::Validator kNonEmptyPath(
    [](std::string& text) -> std::string {
      return text.empty() ? std::string("expected a directory, got an empty path") : std::string();
    },
    "PATH", "NonEmptyPath");

// Judges by the environment alone, and a variable that is set but empty counts as unset. SDL's
// offscreen driver needs no display server, so naming it is enough. A true answer does not promise
// a window: opening one can still fail later, and runGame handles that.
bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (w && *w) || (driver && std::string(driver) == "offscreen");
}

}  // namespace

int runGame(int argc, char** argv, const Game::Registration& registerTypes) {
  CLI::App cli{"Parkour Course: pick a character, pick a course, beat the countdown."};
  cli.set_version_flag("--version", versionLine(), "print the version and the commit, then exit");
  cli.footer(controlsHelp());
  bool headless = false;
  std::string script, dataDir, assetsDir, screenshot, autoplay, keys, replay, importRun;
  std::vector<std::string> exportRun;
  std::vector<std::string> sets;
  // Left empty unless --seed is given, so a seed of 0 can be told apart from none.
  std::optional<std::uint32_t> seed;
  int frames = 600;
  int fps = 60;
  float after = 2.0f;
  cli.add_flag("--headless", headless, "run without a window or an audio device");
  bool inWindow = false;
  cli.add_flag("--window", inWindow,
               "with --script: run the script in the game's window, then play on from there");
  cli.add_option("--script", script,
                 "run an automation script (FILE, or - for standard input); implies --headless "
                 "unless --window");
  cli.add_option("--autoplay", autoplay,
                 "the bot plays level MODE:LEVEL (e.g. forest:3), locked or not; headless it exits "
                 "0 when the goal was reached in time, 1 otherwise; in the window it is a demo");
  cli.add_option("--keys", keys,
                 "with --autoplay in the window: no bot; the keyboard cues in this file play the "
                 "level through the window's own input (a test of the keyboard path)");
  cli.add_option("--replay", replay,
                 "watch the stored best run of level MODE:LEVEL with the camera on it; headless it "
                 "exits 0 when the run reaches the goal at its recorded time");
  cli.add_option("--export-run", exportRun,
                 "write the stored best run of MODE:LEVEL to FILE, to share it")
      ->expected(2)
      ->type_name("MODE:LEVEL FILE");
  cli.add_option("--import-run", importRun,
                 "check the run file FILE (size, course, numbers) and keep it as a ghost to race");
  // An empty --data-dir must not quietly mean the player's real profile.
  cli.add_option(
         "--data-dir", dataDir,
         "keep everything in this one directory: progress, settings.json, the log (default: "
         "$XDG_DATA_HOME/parkour, $XDG_CONFIG_HOME/parkour, $XDG_STATE_HOME/parkour)")
      ->check(kNonEmptyPath);
  cli.add_option("--assets", assetsDir,
                 "the game's data folder (default: found beside the program)");
  cli.add_option("--set", sets, "override a setting: key=value (repeatable)");
  cli.add_option("--seed", seed, "seed of the game's random numbers");
  // The option handle is kept because the value alone cannot show whether 600 was typed or is just
  // the default; the windowed run needs to know.
  auto* framesOption =
      cli.add_option("--frames", frames,
                     "frames to play: a headless run without a script (default 600), or the "
                     "windowed game when given")
          ->check(CLI::NonNegativeNumber);
  cli.add_option("--fps", fps, "frames per second of the windowed game (default 60)")
      ->check(CLI::Range(1, 1000));
  std::string size = "1280x720";
  cli.add_option("--size", size, "window size WIDTHxHEIGHT (default 1280x720)");
  cli.add_option("--screenshot", screenshot, "render to a PNG file after --after seconds and exit");
  cli.add_option("--after", after, "game seconds before the screenshot (default 2, at most 600)")
      ->check(kScreenshotWait);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive here as exceptions; CLI11's exit prints what is due and
    // returns 0 for them, or an error code for a bad command line.
    return cli.exit(e);
  }

  // "-" means standard input, so it is never looked up as a path. Checking here turns a directory
  // down before the game is built and started.
  if (!script.empty() && script != "-") {
    std::error_code ec;
    if (fs::is_directory(script, ec)) {
      Log::error("--script: " + script + " is a directory, not a script");
      return 1;
    }
  }

  GameOptions options;
  // argv may hold no program name when argc is 0, so a null pointer is passed instead of reading
  // it.
  options.paths = findAssets(assetsDir, argc > 0 ? argv[0] : nullptr);
  Log::info("assets: " + options.paths.assets.string() +
            " (sounds: " + (options.paths.generated / "audio").string() + ")");
  const PlayerDirs dirs = playerDirs(dataDir);
  options.dataDir = dirs.data;
  options.configDir = dirs.config;
  options.stateDir = dirs.state;
  options.seed = seed;
  options.overrides = sets;
  const bool shooting = !screenshot.empty();
  // Tested ahead of the general count below so that this pair gets a message pointing to the
  // script's own autoplay command.
  if (!script.empty() && !autoplay.empty()) {
    Log::error("--autoplay and --script: choose one (a script can say autoplay MODE:LEVEL)");
    return 2;
  }
  if (inWindow && (headless || script.empty())) {
    Log::error("--window: needs --script and no --headless");
    return 2;
  }
  // Each mode in use adds 1, so --replay with --import-run gives 2 and is refused. --screenshot is
  // not counted, since it can be combined with a mode.
  const int runModes = int(!script.empty()) + int(!autoplay.empty()) + int(!replay.empty()) +
                       int(!exportRun.empty()) + int(!importRun.empty());
  if (runModes > 1) {
    Log::error("--script, --autoplay, --replay, --export-run and --import-run: choose one");
    return 2;
  }
  const bool fileOfRun = !exportRun.empty() || !importRun.empty();
  // Work on run files never opens a window. A screenshot asks for one even with --headless or
  // without a display, and so does --window; otherwise it takes no --headless, no script and a
  // display. So --autoplay on a desktop is shown in the window, and on a machine without a display
  // it runs headless.
  const bool wantWindow =
      !fileOfRun && (shooting || inWindow || (!headless && script.empty() && displayAvailable()));
  if (!headless && script.empty() && !wantWindow)
    Log::info("no display found: running headless (use --headless to silence this)");
  // Screenshots are windowed pictures of a headless-like run: recorded URLs, no sound card.
  options.headless = !wantWindow || shooting;
  options.realAudio = wantWindow && !shooting;

  Game game(options, registerTypes);
  std::string error;
  // Must succeed before any mode below runs: the engine and the store they reach through the game
  // are set up here, not in the constructor.
  if (!game.start(error)) {
    Log::error("cannot start: " + error);
    return 1;
  }
  if (wantWindow) {
    WindowedOptions wo;
    wo.fps = fps;
    wo.screenshot = screenshot;
    wo.after = after;
    wo.script = script;
    wo.autoplay = autoplay;
    wo.keys = keys;
    wo.replay = replay;
    // Without --frames the window's own default stays, so the headless figure of 600 does not cut
    // a windowed game short.
    if (framesOption->count() > 0) wo.maxFrames = frames;
    int w = 0, h = 0;
    char x = 0;
    // "800x600" yields 800, 'x' and 600, three fields, and passes. "800" yields one field,
    // "800*600" has the wrong separator, and "100x600" is too narrow. The size is looked at only
    // when a window is wanted.
    if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 320 || h < 240 ||
        w > 7680 || h > 4320) {
      Log::error("--size: expected WIDTHxHEIGHT between 320x240 and 7680x4320, got \"" + size +
                 "\"");
      return 2;
    }
    wo.width = w;
    wo.height = h;
    // A value is the exit code of a run that took place in the window; an empty result means none
    // could be opened, and the run carries on below.
    if (auto rc = runWindowed(game, wo)) return *rc;
    if (shooting) {
      Log::error("--screenshot: no window could be opened (try SDL_VIDEODRIVER=offscreen)");
      return 1;
    }
    Log::warning("no window could be opened: running headless");
  }
  // At most one mode is set by now, so the order of these tests does not matter; with none set,
  // the game simply plays its frames.
  if (!script.empty()) return runScript(game, script);
  if (!autoplay.empty()) return runAutoplay(game, autoplay);
  if (!replay.empty()) return runReplay(game, replay);
  if (fileOfRun) return runFileOfRun(game, exportRun, importRun);
  return runHeadless(game, frames);
}

}  // namespace pk
