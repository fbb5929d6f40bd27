#pragma once
// The remote configuration: typed getters with defaults over a JSON object of values. The values
// come from a document at an address from the settings (a file shipped under assets/ by default),
// fetched at start without blocking a frame; the last good document is cached in the data
// directory and used until a newer one arrives. A malformed document keeps the values in force
// and logs one error. The console's `remote` double sets values directly.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/net/web_request.h"

namespace pk {

class RemoteConfig {
 public:
  static constexpr const char* kCacheFile = "remote_config.json";

  static int getInt(std::string_view key, int fallback);
  static bool getBool(std::string_view key, bool fallback);

  // Reads the cached document, then starts fetching `url` (empty: no fetch).
  static void start(const std::string& url);
  // Reads the cached document, then a shipped document at `path` (which is not cached).
  static void startFromFile(const std::filesystem::path& path);
  // Takes a finished fetch in; main thread, once a frame.
  static void tick();
  // Whether a fetch has been started and not yet taken in.
  static bool fetching() { return state().fetch != nullptr; }
  // Replaces the values with a parsed document; false (values kept, one error logged) when the
  // text is not a JSON object. `cache` writes the accepted text to the data directory.
  static bool accept(std::string_view text, bool cache);

  // The console double.
  static void setValue(const std::string& key, const std::string& text);
  static void clear();

 private:
  struct State {
    nlohmann::json values = nlohmann::json::object();
    // Once the console sets a value, its values stand in for the fetched ones (and survive a
    // relaunch, as the world outside the game does).
    bool scripted = false;
    nlohmann::json scriptedValues = nlohmann::json::object();
    WebRequestPtr fetch;
  };
  static State& state();
  static const nlohmann::json& current();
};

}  // namespace pk
