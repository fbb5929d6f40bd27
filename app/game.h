#pragma once
// The game process: settings, the preference store, the platform services and the engine, and
// everything the automation console asks of them. Headless and windowed runs share it; only the
// frame's presentation differs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ad_services.h"
#include "app/asset_paths.h"
#include "app/game_settings.h"
#include "app/log_file.h"
#include "app/promo_services.h"
#include "app/settings.h"
#include "platform/app/url_opener.h"
#include "platform/audio/audio_device.h"
#include "platform/automation/console_host.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/service_plug.h"
#include "platform/physics/physics_world.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/pref_store.h"

namespace pk {

struct GameOptions {
  AssetPaths paths;
  std::filesystem::path dataDir;
  // The player's settings.json and the log file; empty: the data directory / no log file.
  std::filesystem::path configDir;
  std::filesystem::path stateDir;
  bool headless = true;    // recorded URLs, fixed frame steps
  bool realAudio = false;  // the sound card (windowed play) instead of the silent device
  std::optional<std::uint32_t> seed;
  std::vector<std::string> overrides;  // --set key=value
  // A settings preset shipped under assets/config/presets/ for this run, by name ("" none).
  std::string settingsPreset;
};

class Game : public ConsoleHost {
 public:
  // Fills the game's registry with every component type (app/game_types.h, test fixtures).
  using Registration = std::function<void(Registry&)>;
  Game(GameOptions options, Registration registerTypes);
  ~Game() override;

  // Settings, store, services and an engine with no scene yet. False when the game cannot run.
  bool start(std::string& error);

  Engine& engine() override { return *engine_; }
  bool boot(std::string& error) override;
  bool restart(std::string& error) override;
  void frame(float seconds) override;
  void seed(std::uint32_t seed) override;

  std::optional<std::string> prefGet(const std::string& key, const std::string& type) override;
  bool prefSet(const std::string& key, const std::string& type, const std::string& value,
               std::string& error) override;
  bool prefDelete(const std::string& key) override;
  bool prefClear() override;

  std::optional<std::string> volume() override;
  std::optional<std::string> quality() override;
  std::optional<std::string> package() override;
  std::optional<bool> quitRequested() override;
  std::optional<std::vector<std::string>> takeOpened() override;
  std::optional<std::vector<std::string>> takeEvents() override;
  std::optional<std::string> fileQuery(const std::string& name, const std::string& what) override;
  std::optional<bool> autoplay(const std::string& spec, std::string& report) override;
  bool platformCommand(const std::vector<std::string>& words,
                       const std::filesystem::path& scriptDir, std::string& result,
                       std::string& error) override;

  // The presentation step of every frame (windowed runs); kept across restarts.
  void setRenderHook(std::function<void()> hook);

  const Settings& settings() const { return settings_; }
  const GameOptions& options() const { return options_; }
  PrefStore& store() { return *store_; }

 private:
  void listenForConsole();
  std::filesystem::path playerSettingsFile() const;
  void applySettingsPreset();
  void applyStoredControls();
  // The start-up shared by the first launch and every relaunch (the console's restart).
  bool launch(std::string& error);
  void applySettings();
  void openStore();
  void applyStoredVolume();

  GameOptions options_;
  Registration registerTypes_;
  Registry registry_;  // before the engine, which reads it to its end
  Settings settings_{kGameSettings};
  DataDirLock dataDirLock_;  // declared before the store: released after it closes
  LogFile logFile_;
  // Each service is plugged in right after it is declared, so it is unplugged before it goes.
  std::unique_ptr<PrefStore> store_;
  ServicePlug<PrefStore> storePlug_;
  std::unique_ptr<AudioDevice> audio_;
  ServicePlug<AudioDevice> audioPlug_;
  RecordingUrlOpener recordedUrls_;
  std::vector<std::string> toldEvents_;  // the game events since the console last read them
  PlatformUrlOpener spawnedUrls_;
  ServicePlug<UrlOpener> urlPlug_;
  std::function<void()> renderHook_;
  PromoServices promo_;
  AdServices ads_;
  // Last, so that they go first, while every service is still in: components may write the
  // store as they go; the physics world lets go of the engine's hook before the engine goes.
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace pk
