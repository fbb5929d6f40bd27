#pragma once
// What the automation console needs from the running game. The application implements it;
// services that a build does not have yet answer "not available".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pk {

class Engine;

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;

  virtual Engine& engine() = 0;
  // Starts the game as a launch does (first scene of the build list); false on failure.
  virtual bool boot(std::string& error) = 0;
  // Ends the process state as a quit and relaunch would (class-wide state reset, store kept).
  virtual bool restart(std::string& error) = 0;
  // Runs one frame of `seconds` of unscaled time.
  virtual void frame(float seconds) = 0;
  virtual void seed(std::uint32_t seed) = 0;

  // The preference store; `type` is "int", "float" or "string".
  virtual std::optional<std::string> prefGet(const std::string& key, const std::string& type) = 0;
  virtual bool prefSet(const std::string& key, const std::string& type, const std::string& value,
                       std::string& error) = 0;
  virtual bool prefDelete(const std::string& key) = 0;
  virtual bool prefClear() = 0;

  // Queries of platform services; nullopt: not available in this build.
  virtual std::optional<std::string> volume() { return std::nullopt; }
  virtual std::optional<std::string> quality() { return std::nullopt; }
  virtual std::optional<std::string> package() { return std::nullopt; }
  virtual std::optional<bool> quitRequested() { return std::nullopt; }
  // URLs opened since the last call.
  virtual std::optional<std::vector<std::string>> takeOpened() { return std::nullopt; }
  // The game's events told since the last call, one line each ("LevelEnded forest 3 passed").
  virtual std::optional<std::vector<std::string>> takeEvents() { return std::nullopt; }
  virtual std::optional<std::string> fileQuery(const std::string& name, const std::string& what) {
    (void)name, (void)what;
    return std::nullopt;
  }

  // The game's bot plays level `spec` ("MODE:LEVEL") as a player's run; true when the goal was
  // reached within the level's time. `report` gets the one line that says how it went.
  // nullopt: this build has no bot.
  virtual std::optional<bool> autoplay(const std::string& spec, std::string& report) {
    (void)spec, (void)report;
    return std::nullopt;
  }

  // Commands and queries of the platform doubles (net, ping, ad, remote, http, file delete,
  // clock, playing ...). `words` is the whole line. Returns false when the word is not one of
  // this host's; otherwise sets `result` (printed for queries) or `error`.
  virtual bool platformCommand(const std::vector<std::string>& words,
                               const std::filesystem::path& scriptDir, std::string& result,
                               std::string& error) {
    (void)words, (void)scriptDir, (void)result, (void)error;
    return false;
  }
  virtual bool platformQuery(const std::vector<std::string>& words, std::string& result,
                             std::string& error) {
    (void)words, (void)result, (void)error;
    return false;
  }
};

}  // namespace pk
