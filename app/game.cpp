/*
 * Owns the game's services and drives them through a process's life. start does the once-only work
 * (directory lock, log, crash handler, URL opener, sound device) and ends in launch, which builds
 * what each launch needs anew: settings, store, random seed, engine and physics. boot then loads
 * the first scene; it is a separate call so that the caller can set up a window and a render hook
 * in between. restart tears the engine down and goes through launch and boot again, while frame
 * advances everything by one step. The rest answers the console's queries and commands.
 */
#include "app/game.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/controls_help.h"
#include "app/crash_report.h"
#include "app/settings_move.h"
#include "platform/app/application.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/files/file_io.h"
#include "platform/input/key_bindings.h"
#include "platform/input/key_names.h"
#include "platform/input/look_settings.h"
#include "platform/rewards/reward_clock.h"
#include "platform/store/prefs.h"
#include "platform/store/printable_text.h"
#include "platform/ui/play_controls.h"
#include "play/autoplay_run.h"
#include "shell/common/game_events.h"
#include "shell/progress/store_keys.h"

namespace pk {
namespace fs = std::filesystem;

Game::Game(GameOptions options, Registration registerTypes)
    : options_(std::move(options)), registerTypes_(std::move(registerTypes)) {}

Game::~Game() = default;

bool Game::start(std::string& error) {
  // Before anything reads the data directory: a second game on it would overwrite this one's
  // progress with its own cached values.
  dataDirLock_ = DataDirLock::acquire(options_.dataDir);
  // Only Busy stops the start; with an Unavailable directory the game goes on.
  if (dataDirLock_.state() == DataDirLock::State::Busy) {
    error = dataDirLock_.message();
    return false;
  }
  // The directory is this game's alone now: its log and its settings can be touched.
  // A data directory that cannot be used is reported once, by the store; a log file in it would
  // only say so again.
  const bool stateInUnusableDataDir = options_.stateDir == options_.dataDir &&
                                      dataDirLock_.state() == DataDirLock::State::Unavailable;
  // The log is opened first because the crash handler needs its path, and the old report is moved
  // away before a new handler could overwrite it.
  if (!options_.stateDir.empty() && !stateInUnusableDataDir) {
    logFile_.open(options_.stateDir);
    CrashReport::announcePrevious(options_.stateDir);
    CrashReport::install(options_.stateDir, logFile_.path(), versionLine());
  }
  // Has to come before launch, where playerSettingsFile decides which of the two files is read.
  if (!options_.configDir.empty()) moveOldSettings(options_.dataDir, options_.configDir);
  // Holding the lock, no other writer can be mid-replace here: temporaries are dead writers'.
  if (dataDirLock_.state() == DataDirLock::State::Held)
    FileIO::removeDeadWritersTemporaries(options_.dataDir.string());
  // Once per process: the types, the URL opener and the sound device.
  if (registerTypes_) registerTypes_(registry_);
  // A headless run records the addresses it is asked to open, for takeOpened to hand out. The
  // casts give both branches of the conditional one type.
  urlPlug_ = ServicePlug<UrlOpener>(&Application::setUrlOpener,
                                    options_.headless ? static_cast<UrlOpener*>(&recordedUrls_)
                                                      : static_cast<UrlOpener*>(&spawnedUrls_));
  promo_.start(options_.paths.assets, options_.dataDir, options_.headless);
  ads_.start(options_.headless);
  audio_ = createAudioDevice(!options_.realAudio);
  audioPlug_ = ServicePlug<AudioDevice>(&Audio::install, audio_.get());
  Audio::loadLibrary(options_.paths.generated / "audio");
  return launch(error);
}

// A failed settings load returns before the store is reopened or a new engine is made. After that
// the order matters: the preset changes the loaded settings before applySettings reads them, and
// the store must be open before the stored volume and controls are read through Prefs.
bool Game::launch(std::string& error) {
  // What every launch does, the first and each relaunch alike: settings read afresh from their
  // files, the store read back from its file, a new random sequence and an engine with no scene.
  if (!settings_.load(options_.paths.assets / "config" / "settings.json", playerSettingsFile(),
                      options_.overrides, error))
    return false;
  applySettingsPreset();
  openStore();
  applySettings();
  applyStoredVolume();
  applyStoredControls();
  // An explicit seed wins. Without one a headless run uses 1, so its random sequence repeats from
  // run to run, and a normal run draws a new seed.
  Random::seed(options_.seed.value_or(static_cast<std::uint32_t>(
      options_.headless ? 1u : static_cast<std::uint32_t>(std::random_device{}()))));
  engine_ = std::make_unique<Engine>(registry_, options_.paths.assets);
  listenForConsole();
  physics_ = std::make_unique<PhysicsWorld>(engine_.get());
  // Each launch makes a new engine, so the kept hook is handed over again.
  engine_->render = renderHook_;
  return true;
}

void Game::applySettingsPreset() {
  // An unknown preset is logged and does not stop the launch. Its name is cut to 64 bytes and made
  // printable before it goes into the log.
  const std::string& name = options_.settingsPreset;
  if (name.empty()) return;
  std::string why;
  if (settings_.applyPreset(options_.paths.assets / "config" / "presets", name, why))
    Log::info("settings: the preset \"" + name + "\" for this run");
  else
    Log::error("settings: no preset \"" + printableText(std::string_view(name).substr(0, 64)) +
               "\" for this run: " + why + "; the shipped settings stay");
}

fs::path Game::playerSettingsFile() const {
  if (options_.configDir.empty()) return options_.dataDir / "settings.json";
  // Until an old data directory's file could be moved, it stays the one in use.
  const fs::path config = options_.configDir / "settings.json";
  const fs::path old = options_.dataDir / "settings.json";
  std::error_code ec;
  // The old file is used only if it exists and the new one does not; with both or neither, the new
  // path is returned. symlink_status makes a dangling link count as existing.
  if (!fs::exists(fs::symlink_status(config, ec)) && fs::exists(fs::symlink_status(old, ec)))
    return old;
  return config;
}

void Game::openStore() {
  // Prefs must let go of the store before it is destroyed, and the old store must be gone before
  // the file is opened again. Assigning alone would open the new store while the old one was still
  // alive.
  storePlug_.unplug();
  store_.reset();
  store_ = PrefStore::open(options_.dataDir);
  storePlug_ = ServicePlug<PrefStore>(&Prefs::use, store_.get());
}

void Game::applySettings() {
  Application::setPackageId(settings_.getString("packageId"));
  for (const char* key : {"privacyUrl", "storeHost", "developerId"})
    Application::setConfig(key, settings_.getString(key));
  promo_.applySettings(settings_, options_.paths.assets);
  ads_.applySettings(settings_, options_.paths.assets);
}

void Game::applyStoredVolume() {
  // A launch plays at the volume the player left, or at full volume before any was stored.
  float volume = Prefs::getFloat(store_keys::kSound.name, 1.0f);
  // clamp passes a NaN through unchanged, so it is caught first. A stored 1.7 plays at 1.0, a NaN
  // also at 1.0.
  if (!std::isfinite(volume)) volume = 1.0f;
  Audio::setListenerVolume(std::clamp(volume, 0.0f, 1.0f));
}

void Game::applyStoredControls() {
  // What the Controls panel stored; a value that cannot be used keeps its default, logged.
  KeyBindings keys;
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    const auto action = static_cast<KeyAction>(i);
    const std::string name = store_keys::keyBinding(keyActionName(action));
    // Nothing stored is the normal case: the default stays, without a warning.
    if (!Prefs::hasKey(name)) continue;
    const std::string stored = Prefs::getString(name, "");
    if (const auto key = keyFromName(stored); key && keys.canBind(action, *key))
      keys.bind(action, *key);
    else if (key)
      Log::warning("controls: \"" + name + "\" holds " + stored +
                   ", which cannot be bound there (Escape stays the back key); the default " +
                   std::string(keyName(keys.key(action))) + " stays");
    else
      Log::warning("controls: \"" + name + "\" holds no key (\"" + stored + "\"); the default " +
                   std::string(keyName(keys.key(action))) + " stays");
  }
  // Installed only after the loop, so the active bindings change as one set.
  KeyBindings::setActive(keys);
  // For stored volumes: 1.5 becomes 1, -0.2 becomes 0, and NaN or infinity becomes the default.
  auto unit = [](float v, float byDefault) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : byDefault;
  };
  Audio::setGroupVolume(AudioGroup::Music, unit(store_keys::read(store_keys::kMusicVolume), 1.0f));
  Audio::setGroupVolume(AudioGroup::Effects,
                        unit(store_keys::read(store_keys::kEffectsVolume), 1.0f));
  // A reference to the active settings, so the assignments below take effect in place.
  LookSettings& look = LookSettings::active();
  const float sensitivity = store_keys::read(store_keys::kLookSensitivity);
  look.sensitivity =
      std::isfinite(sensitivity)
          ? std::clamp(sensitivity, LookSettings::kMinSensitivity, LookSettings::kMaxSensitivity)
          : 1.0f;
  look.invertY = store_keys::read(store_keys::kInvertY) == 1;
  const int touch = store_keys::read(store_keys::kTouchControls);
  // 1 is Always and 2 is Never; any other number, 0 included, falls back to Automatic.
  PlayControls::setTouchMode(touch == 1   ? TouchControlsMode::Always
                             : touch == 2 ? TouchControlsMode::Never
                                          : TouchControlsMode::Automatic);
  Application::setFullscreen(store_keys::read(store_keys::kFullscreen) == 1);
  Application::setVsync(store_keys::read(store_keys::kVsync) == 1);
}

bool Game::boot(std::string& error) {
  SceneManager& scenes = engine_->scenes();
  // The list is read only if the engine has none yet. A list that cannot be read and one that is
  // read but empty give different errors.
  if (scenes.buildList().empty() && !scenes.readBuildList()) {
    error = "no build list in " + (options_.paths.assets / "scenes").string();
    return false;
  }
  if (scenes.buildList().empty()) {
    error = "the build list is empty";
    return false;
  }
  // The first entry of the build list is the scene the game starts in.
  if (!scenes.loadNow(scenes.buildList().front())) {
    error = "cannot load the first scene \"" + scenes.buildList().front() + "\"";
    return false;
  }
  return true;
}

// The physics world was given a pointer to the engine, so it goes first. Class-wide state is reset
// only after the objects are gone, since their onDestroy may still use it. The store stays plugged
// in until launch reopens it, so objects can still save while they are torn down.
bool Game::restart(std::string& error) {
  // A quit: every object goes (onDisable/onDestroy run), class-wide state starts over.
  physics_.reset();
  engine_.reset();
  if (audio_) audio_->stopAll();
  registry_.classWide().relaunch();
  Application::resetForRelaunch();
  ads_.relaunch();
  // boot needs the engine that launch makes, so it is skipped when launch fails, and error then
  // holds launch's reason.
  return launch(error) && boot(error);
}

// Works before or after launch: the hook is kept for engines still to come and given to the
// current one, if there is one.
void Game::setRenderHook(std::function<void()> hook) {
  renderHook_ = std::move(hook);
  if (engine_) engine_->render = renderHook_;
}

// Needs a launch that succeeded, as engine_ is used unchecked. The ads step on both sides of the
// engine, and the sound device is updated last, after the frame's objects have run.
void Game::frame(float seconds) {
  ads_.beforeFrame(seconds);
  engine_->frame(seconds);
  ads_.afterFrame();
  if (audio_) audio_->update(seconds);
}

void Game::seed(std::uint32_t s) { Random::seed(s); }

// A missing key reads as 0 or an empty string, so it looks the same as a stored one; nullopt means
// an unknown type.
std::optional<std::string> Game::prefGet(const std::string& key, const std::string& type) {
  if (type == "int") return std::to_string(Prefs::getInt(key, 0));
  if (type == "float") return formatValue(Value(Prefs::getFloat(key, 0.0f)));
  if (type == "string") return Prefs::getString(key, "");
  return std::nullopt;
}

bool Game::prefSet(const std::string& key, const std::string& type, const std::string& value,
                   std::string& error) {
  if (type == "int") {
    int v;
    auto res = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole text must be a number: "12x" stops early at the x, an empty text and "+5" do not
    // parse, and 3000000000 is out of range.
    if (res.ec != std::errc() || res.ptr != value.data() + value.size())
      return error = "not a 32-bit integer: " + value, false;
    // A successful write short-circuits the ||; otherwise the comma expression sets the error and
    // yields false.
    return Prefs::setInt(key, v) || (error = "the store refused the write", false);
  }
  if (type == "float") {
    float v;
    auto res = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars also accepts "inf" and "nan", so such values can reach the store. The code that
    // applies stored volumes and look settings checks for them.
    if (res.ec != std::errc() || res.ptr != value.data() + value.size())
      return error = "not a number: " + value, false;
    return Prefs::setFloat(key, v) || (error = "the store refused the write", false);
  }
  if (type == "string")
    return Prefs::setString(key, value) || (error = "the store refused the write", false);
  error = "type must be int, float or string";
  return false;
}

bool Game::prefDelete(const std::string& key) { return Prefs::deleteKey(key); }
bool Game::prefClear() { return Prefs::deleteAll(); }

std::optional<std::string> Game::volume() { return formatValue(Value(Audio::listenerVolume())); }

bool Game::platformCommand(const std::vector<std::string>& words, const fs::path& scriptDir,
                           std::string&, std::string& error) {
  // Returning true means the command was recognised, even if its arguments were wrong; error tells
  // the two apart. false means that no command here goes by that word. words must not be empty.
  if (promo_.command(words, scriptDir, options_.dataDir, error)) return true;
  if (words[0] == "clock") {
    if (words.size() == 3 && words[1] == "set") {
      if (!RewardClock::set(words[2]))
        error = "clock set: expected an ISO-8601 date, got " + words[2];
      return true;
    }
    if (words.size() == 2 && words[1] == "system") {
      RewardClock::useSystemClock();
      return true;
    }
    error = "usage: clock set YYYY-MM-DD[Thh:mm:ss] | clock system";
    return true;
  }
  if (words[0] == "opener") {
    // Affects only the recording opener, which is plugged in for headless runs alone.
    if (words.size() == 2 && (words[1] == "fails" || words[1] == "works"))
      recordedUrls_.fails = words[1] == "fails";
    else
      error = "usage: opener fails|works";
    return true;
  }
  return false;
}

std::optional<bool> Game::autoplay(const std::string& spec, std::string& report) {
  // The run plays its frames through frame(), so ads and sound advance as in normal play, and the
  // call returns only when the run is over.
  const AutoplayResult r = autoplayLevel(spec, [this](float dt) {
    frame(dt);
    return true;
  });
  report = r.line;
  return r.finished;
}

std::optional<std::string> Game::quality() { return std::to_string(Application::qualityLevel()); }
std::optional<std::string> Game::package() { return Application::packageId(); }
std::optional<bool> Game::quitRequested() { return Application::quitRequested(); }
std::optional<std::vector<std::string>> Game::takeOpened() { return recordedUrls_.take(); }

std::optional<std::vector<std::string>> Game::takeEvents() {
  // Leaves an empty list behind, so each event is handed out once.
  return std::exchange(toldEvents_, {});
}

// The game events as the console's `events` query reads them, one line each.
void Game::listenForConsole() {
  // Called for each new engine. toldEvents_ belongs to Game, so events not yet taken survive a
  // restart.
  Events& events = engine_->events();
  events.listen<LevelStarted>([this](const LevelStarted& e) {
    toldEvents_.push_back("LevelStarted " + std::string(e.mode) + " " + std::to_string(e.level));
  });
  events.listen<LevelEnded>([this](const LevelEnded& e) {
    // Gives a line such as "LevelEnded MODE 3 passed points 120 cash 40".
    toldEvents_.push_back("LevelEnded " + std::string(e.mode) + " " + std::to_string(e.level) +
                          (e.passed ? " passed" : " failed") + " points " +
                          std::to_string(e.points) + " cash " + std::to_string(e.cashPaid));
  });
  events.listen<RewardGranted>([this](const RewardGranted& e) {
    toldEvents_.push_back("RewardGranted " + std::to_string(toInt(e.kind)) +
                          (e.screenPresent ? " on its screen" : " without its screen"));
  });
}

std::optional<std::string> Game::fileQuery(const std::string& name, const std::string& what) {
  // Only plain names inside the data directory.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return std::string("invalid file name");
  std::error_code ec;
  // In a path join an absolute right side would replace the data directory; the slash check above
  // has already turned such names away.
  const fs::path p = options_.dataDir / name;
  if (what == "exists") return fs::exists(p, ec) ? std::string("true") : std::string("false");
  if (what == "size") {
    auto size = fs::file_size(p, ec);
    // A size that cannot be read is answered with the text "null", whereas nullopt is kept for an
    // unknown question.
    return ec ? std::string("null") : std::to_string(size);
  }
  return std::nullopt;
}

}  // namespace pk
