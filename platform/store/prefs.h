#pragma once
// The preference store as game code reaches it: static calls forwarding to the store the app
// installed with use(). Until one is installed (unit tests, tools) an internal memory-only store
// answers, so game code never needs to check.
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/pref_store.h"

namespace pk {

class Prefs {
 public:
  // The app owns the store and keeps it alive while installed; nullptr goes back to the
  // internal memory store.
  static void use(PrefStore* store);
  static PrefStore& store();

  static int getInt(std::string_view key, int def = 0) { return store().getInt(key, def); }
  static float getFloat(std::string_view key, float def = 0.f) {
    return store().getFloat(key, def);
  }
  static std::string getString(std::string_view key, std::string_view def = "") {
    return store().getString(key, def);
  }
  static std::string_view getStringView(std::string_view key, std::string_view def = "") {
    return store().getStringView(key, def);
  }
  static bool setInt(std::string_view key, int value) { return store().setInt(key, value); }
  static bool setFloat(std::string_view key, float value) { return store().setFloat(key, value); }
  static bool setString(std::string_view key, std::string_view value) {
    return store().setString(key, value);
  }
  static bool hasKey(std::string_view key) { return store().hasKey(key); }
  static std::optional<PrefType> typeOf(std::string_view key) { return store().typeOf(key); }
  static bool deleteKey(std::string_view key) { return store().deleteKey(key); }
  static bool deleteAll() { return store().deleteAll(); }
};

}  // namespace pk
