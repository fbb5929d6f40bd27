#include "app/settings.h"

#include <fstream>

#include "platform/core/log.h"

namespace pk {
namespace {
bool readJsonObject(const std::filesystem::path& file, nlohmann::json& out) {
  std::ifstream in(file);
  if (!in) return false;
  out = nlohmann::json::parse(in, nullptr, false);
  return !out.is_discarded() && out.is_object();
}
}  // namespace

bool Settings::load(const std::filesystem::path& file) {
  nlohmann::json doc;
  if (!readJsonObject(file, doc)) {
    Log::error("settings: cannot read " + file.string() + " as a JSON object; using defaults");
    doc_ = nlohmann::json::object();
    return false;
  }
  doc_ = std::move(doc);
  return true;
}

bool Settings::merge(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  nlohmann::json doc;
  if (!readJsonObject(file, doc)) {
    Log::error("settings: " + file.string() + " is not a JSON object; ignored");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) doc_[it.key()] = it.value();
  return true;
}

bool Settings::applyOverride(const std::string& assignment, std::string& error) {
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--set expects key=value, got \"" + assignment + "\"";
    return false;
  }
  const std::string key = assignment.substr(0, eq);
  const std::string text = assignment.substr(eq + 1);
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) value = text;
  doc_[key] = std::move(value);
  return true;
}

const nlohmann::json* Settings::find(const std::string& key, const char* wanted) const {
  auto it = doc_.find(key);
  if (it == doc_.end()) {
    Log::error("settings: \"" + key + "\" is missing; using its default");
    return nullptr;
  }
  (void)wanted;
  return &*it;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
  const nlohmann::json* j = find(key, "a string");
  if (!j) return def;
  if (!j->is_string()) {
    Log::error("settings: \"" + key + "\" must be a string; using the default \"" + def + "\"");
    return def;
  }
  return j->get<std::string>();
}

int Settings::getInt(const std::string& key, int def) const {
  const nlohmann::json* j = find(key, "an integer");
  if (!j) return def;
  if (!j->is_number_integer() || j->get<long long>() < INT32_MIN ||
      j->get<long long>() > INT32_MAX) {
    Log::error("settings: \"" + key + "\" must be an integer; using the default " +
               std::to_string(def));
    return def;
  }
  return j->get<int>();
}

float Settings::getFloat(const std::string& key, float def) const {
  const nlohmann::json* j = find(key, "a number");
  if (!j) return def;
  if (!j->is_number()) {
    Log::error("settings: \"" + key + "\" must be a number; using the default " +
               std::to_string(def));
    return def;
  }
  return j->get<float>();
}

bool Settings::getBool(const std::string& key, bool def) const {
  const nlohmann::json* j = find(key, "true or false");
  if (!j) return def;
  if (!j->is_boolean()) {
    Log::error("settings: \"" + key + "\" must be true or false; using the default " +
               std::string(def ? "true" : "false"));
    return def;
  }
  return j->get<bool>();
}

}  // namespace pk
