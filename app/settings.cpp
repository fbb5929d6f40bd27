/*
 * Builds one JSON object of settings in layers: the shipped file, the player's file, the overrides
 * and, when asked, a preset, with a later value replacing an earlier one. The shipped file is
 * walked by the declared keys, the other sources go key by key through offer(), and both ways ask
 * unsuitable() before doc_ is written. The typed getters then read doc_ through value(), which
 * turns away undeclared names. load() starts from an empty object, so applyPreset() has to come
 * after it.
 */
#include "app/settings.h"

#include <cmath>
#include <cstdint>

#include "platform/app/url_check.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/regular_file.h"

namespace pk {
namespace fs = std::filesystem;

namespace {

// A settings file is a handful of keys; anything near this size is not one.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

bool isHostName(const std::string& host) {
  if (host.empty() || host.front() == '-' || host.front() == '.') return false;
  // Without a colon this is npos, so every index lies before it and the name rule covers the whole
  // string.
  const std::size_t colon = host.find(':');
  for (std::size_t i = 0; i < host.size(); ++i) {
    const char c = host[i];
    const bool name = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.';
    const bool port = i > colon && c >= '0' && c <= '9';
    if (i == colon) {
      // The colon needs one to five characters after it: in host:8080 the rest from the colon is 5
      // long and passes, while host: and host:123456 are refused. A second colon fails the digit
      // test.
      if (i + 1 == host.size() || host.size() - i > 6) return false;
    } else if (i < colon ? !name : !port) {
      return false;
    }
  }
  return true;
}

// Why `value` does not suit `kind`, or empty when it does.
std::string unsuitable(SettingKind kind, const nlohmann::json& value) {
  switch (kind) {
    case SettingKind::Text:
      return value.is_string() ? "" : "must be a string";
    case SettingKind::Address: {
      if (!value.is_string()) return "must be a string";
      const std::string why = urlRefusal(value.get_ref<const std::string&>());
      return why.empty() ? "" : "is refused: " + why;
    }
    case SettingKind::Host:
      if (!value.is_string()) return "must be a string";
      return isHostName(value.get_ref<const std::string&>()) ? "" : "must be a host name";
    case SettingKind::Integer:
      // The library counts unsigned values as integers too, so they are tested first: a huge one
      // read as int64 could wrap round to a negative number and pass. 3000000000 is refused here,
      // and 4.0 is a float, so it ends at "must be an integer".
      if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= INT32_MAX ? "" : "must be a 32-bit integer";
      if (value.is_number_integer())
        return value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX
                   ? ""
                   : "must be a 32-bit integer";
      return "must be an integer";
    case SettingKind::Number:
      return value.is_number() && std::isfinite(value.get<double>()) ? "" : "must be a number";
    case SettingKind::Flag:
      return value.is_boolean() ? "" : "must be true or false";
  }
  return "is not understood";
}

// Text from --set may hold bytes that are not UTF-8, on which a plain dump() throws; the replace
// handler keeps the error line itself from failing.
std::string shown(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The file's top-level object, or false with the fault logged.
bool readObject(const fs::path& file, nlohmann::json& out, bool mayBeAbsent) {
  std::string text, error;
  const FileReadResult read = readRegularFile(file, text, error, kMaxSettingsBytes);
  if (read == FileReadResult::Missing && mayBeAbsent) return false;
  // A data directory that cannot be looked into is reported once, by the store.
  std::error_code ec;
  if (read == FileReadResult::Failed && mayBeAbsent && !fs::is_directory(file.parent_path(), ec))
    return false;
  if (read == FileReadResult::Read && !parseJsonWithinDepth(text, out, error)) {
    error = "is " + error;
  } else if (read == FileReadResult::Read && !out.is_object()) {
    error = "is not a JSON object";
  } else if (read == FileReadResult::Read) {
    return true;
  }
  // A missing shipped file also ends here, as only the player's file may be absent. The error text
  // follows the file name directly, which is why the branches above begin theirs with "is".
  Log::error("settings: " + file.string() + " " + error + "; " +
             (mayBeAbsent ? "its settings are ignored" : "no shipped settings"));
  return false;
}

}  // namespace

const SettingKey* Settings::declared(std::string_view name) const {
  for (const SettingKey& k : keys_)
    if (k.name == name) return &k;
  return nullptr;
}

bool Settings::load(const fs::path& shipped, const fs::path& player,
                    const std::vector<std::string>& overrides, std::string& error) {
  // The order of the steps sets the precedence: shipped 1, player 2 and --set 3 give 3, and of two
  // overrides for one key the last wins. When a malformed override returns false, the files and
  // the overrides before it have already been applied.
  doc_ = nlohmann::json::object();
  readShipped(shipped);
  readPlayer(player);
  for (const std::string& assignment : overrides) {
    // Split at the first =, so a=b=c sets a to b=c.
    const auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
      error = "--set expects key=value, got \"" + assignment + "\"";
      return false;
    }
    // The value is JSON when it reads as JSON (numbers, true/false), else the plain text.
    const std::string text = assignment.substr(eq + 1);
    nlohmann::json value;
    std::string ignored;
    // key=12 gives a number and key=abc a string. A Text setting that should hold 12 needs the
    // JSON quotes to reach the program, since a bare 12 has the wrong kind.
    if (!parseJsonWithinDepth(text, value, ignored)) value = text;
    offer(assignment.substr(0, eq), value, "--set");
  }
  return true;
}

bool Settings::isPresetName(std::string_view name) {
  if (name.empty() || name.size() > 32 || name.front() < 'a' || name.front() > 'z') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

bool Settings::applyPreset(const fs::path& presetsDir, std::string_view name, std::string& why) {
  // Checked before the path is built, so a refused name does not touch the disk.
  if (!isPresetName(name)) {
    why = "a settings preset is named by 1 to 32 lowercase letters, digits and '-'";
    return false;
  }
  const fs::path file = presetsDir / (std::string(name) + ".json");
  std::string text, error;
  const FileReadResult read = readRegularFile(file, text, error, kMaxSettingsBytes);
  if (read == FileReadResult::Missing) {
    why =
        "no settings preset \"" + std::string(name) + "\" is shipped (" + presetsDir.string() + ")";
    return false;
  }
  nlohmann::json doc;
  if (read != FileReadResult::Read || !parseJsonWithinDepth(text, doc, error) || !doc.is_object()) {
    why = file.string() + " is not a settings object" + (error.empty() ? "" : " (" + error + ")");
    return false;
  }
  const std::string origin = "preset " + file.string();
  // From here the preset counts as applied: an unknown key or unsuitable value is logged and
  // skipped by offer(), the other keys still take effect, and the result is true.
  for (auto it = doc.begin(); it != doc.end(); ++it) offer(it.key(), it.value(), origin);
  return true;
}

void Settings::readShipped(const fs::path& file) {
  nlohmann::json doc;
  if (!readObject(file, doc, false)) return;
  // Walking the declared keys, not the file's, is what finds the missing ones. A faulty key stays
  // out of doc_, and its getter then returns the empty value.
  for (const SettingKey& k : keys_) {
    const std::string key(k.name);
    auto it = doc.find(key);
    if (it == doc.end()) {
      Log::error("settings: \"" + key + "\" is missing from " + file.string());
      continue;
    }
    if (const std::string why = unsuitable(k.kind, *it); !why.empty()) {
      Log::error("settings: \"" + key + "\" in " + file.string() + " " + why + "; got " +
                 shown(*it) + ", left unset");
      continue;
    }
    doc_[key] = std::move(*it);
  }
  // The moves above emptied values but left the keys in doc, so this pass can still look at each
  // name.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!declared(it.key()))
      Log::error("settings: \"" + it.key() + "\" in " + file.string() + " is not a setting");
}

void Settings::readPlayer(const fs::path& file) {
  nlohmann::json doc;
  if (!readObject(file, doc, true)) return;
  for (auto it = doc.begin(); it != doc.end(); ++it) offer(it.key(), it.value(), file.string());
}

// The one way into doc_ for the player's file, overrides and presets. A refused value leaves
// whatever doc_ holds for the key, and a key the shipped file lacked can still be filled in here.
void Settings::offer(const std::string& key, const nlohmann::json& value,
                     const std::string& origin) {
  const SettingKey* k = declared(key);
  if (!k) {
    Log::error("settings: \"" + key + "\" (" + origin + ") is not a setting; ignored");
    return;
  }
  if (const std::string why = unsuitable(k->kind, value); !why.empty()) {
    auto shipped = doc_.find(key);
    Log::error("settings: \"" + key + "\" " + why + "; using the default " +
               (shipped == doc_.end() ? std::string("(none shipped)") : shown(*shipped)) + " (" +
               origin + " gave " + shown(value) + ")");
    return;
  }
  doc_[key] = value;
}

// Null for an undeclared key, logged on each read, and for a declared one without a value, which
// is not logged again. The pointer leads into doc_, so a later load() or applyPreset() can
// invalidate it.
const nlohmann::json* Settings::value(std::string_view key) const {
  const SettingKey* k = declared(key);
  if (!k) {
    Log::error("settings: \"" + std::string(key) + "\" is read but not declared");
    return nullptr;
  }
  auto it = doc_.find(std::string(key));
  return it == doc_.end() ? nullptr : &*it;
}

// The reference leads into doc_ or to the static empty string; copy the text if it must outlive a
// reload or preset.
const std::string& Settings::getString(std::string_view key) const {
  static const std::string none;
  const nlohmann::json* j = value(key);
  return j && j->is_string() ? j->get_ref<const std::string&>() : none;
}

// A float is not rounded: 1.5 under a Number key reads as 0 here.
int Settings::getInt(std::string_view key) const {
  const nlohmann::json* j = value(key);
  return j && j->is_number_integer() ? j->get<int>() : 0;
}

// Whole numbers are accepted too, so 3 reads as 3.0.
float Settings::getFloat(std::string_view key) const {
  const nlohmann::json* j = value(key);
  return j && j->is_number() ? j->get<float>() : 0.0f;
}

bool Settings::getBool(std::string_view key) const {
  const nlohmann::json* j = value(key);
  return j && j->is_boolean() && j->get<bool>();
}

}  // namespace pk
