#pragma once
// The game's settings. assets/config/settings.json is the one place their values are written;
// the game declares only which keys it reads and of what kind. A player's settings.json in the
// data directory and --set key=value overrides may replace shipped values. Anything wrong (a
// file that is not a readable regular file, nesting too deep, a key missing from the shipped
// file, a value of the wrong kind, a key the game does not read) is bad data: one error line
// naming the key and the file, and the shipped value stays.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

enum class SettingKind {
  Text,     // any string
  Address,  // a string the URL opener accepts (https, http, market; no control characters)
  Host,     // a host name, optionally with ":port"; it is placed into addresses as is
  Integer,  // a 32-bit integer
  Number,   // any number
  Flag,     // true or false
};

struct SettingKey {
  std::string_view name;
  SettingKind kind;
};

class Settings {
 public:
  explicit Settings(std::span<const SettingKey> keys) : keys_(keys.begin(), keys.end()) {}

  // Reads the shipped file, then the player's file when one exists, then the overrides. False
  // only for an override that is not key=value at all (the command line is wrong); `error` says
  // which. Every other fault is logged and leaves the shipped value in place.
  bool load(const std::filesystem::path& shipped, const std::filesystem::path& player,
            const std::vector<std::string>& overrides, std::string& error);

  // A preset: settings shipped with the game as `presetsDir`/NAME.json that a run picks by its
  // name (the browser build's address, which has no command line for --set). Its values replace
  // the loaded ones, each checked as any other. False with `why` when the name is refused (see
  // isPresetName), no such preset is shipped or it is not a settings object; nothing changes then.
  bool applyPreset(const std::filesystem::path& presetsDir, std::string_view name,
                   std::string& why);
  // 1 to 32 lowercase letters, digits and '-', starting with a letter: a name that can only ever
  // name a file of the presets' folder, never a path or an address.
  static bool isPresetName(std::string_view name);

  // The value of a declared key; empty, 0 or false when the shipped file lacks it (already
  // reported by load).
  const std::string& getString(std::string_view key) const;
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  bool getBool(std::string_view key) const;
  const nlohmann::json& json() const { return doc_; }

 private:
  const SettingKey* declared(std::string_view name) const;
  void readShipped(const std::filesystem::path& file);
  void readPlayer(const std::filesystem::path& file);
  // Replaces a shipped value when `value` suits the key; `origin` names where it came from.
  void offer(const std::string& key, const nlohmann::json& value, const std::string& origin);
  const nlohmann::json* value(std::string_view key) const;

  std::vector<SettingKey> keys_;
  nlohmann::json doc_ = nlohmann::json::object();
};

}  // namespace pk
