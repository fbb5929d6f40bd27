#pragma once
// The game's settings: assets/config/settings.json, then an optional user file, then --set
// key=value overrides. A setting that is missing or of the wrong type logs an error naming it
// and reads as the default the caller documents.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pk {

class Settings {
 public:
  // Reads the file; false (error logged, no settings) when it is missing or not a JSON object.
  bool load(const std::filesystem::path& file);
  // Merges another file's keys when it exists (a user's overrides); false when it is malformed.
  bool merge(const std::filesystem::path& file);
  // "key=value"; the value is JSON when it parses as JSON, else a plain string.
  bool applyOverride(const std::string& assignment, std::string& error);

  std::string getString(const std::string& key, const std::string& def) const;
  int getInt(const std::string& key, int def) const;
  float getFloat(const std::string& key, float def) const;
  bool getBool(const std::string& key, bool def) const;
  bool has(const std::string& key) const { return doc_.contains(key); }
  const nlohmann::json& json() const { return doc_; }

 private:
  const nlohmann::json* find(const std::string& key, const char* wanted) const;
  nlohmann::json doc_ = nlohmann::json::object();
};

}  // namespace pk
