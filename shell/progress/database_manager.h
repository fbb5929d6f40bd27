#pragma once
// Cash and the current texture set. Cash only ever changes by adding or subtracting through
// here; screens re-read GetCash() after each change.
#include <string>

#include "shell/progress/store_keys.h"

class DatabaseManager {
 public:
  DatabaseManager() = delete;

  static constexpr std::string_view kCash = store_keys::kCash.name;
  static constexpr std::string_view kSkinPref = store_keys::kSkinPref.name;

  static int GetCash();
  // Adds newCash to the balance (despite the name it never replaces it).
  static void SetCash(int newCash);
  // Subtracts newCash; callers check the balance first.
  static void DeductCash(int newCash);
  static void SetCurrentCharacterPref(std::string pref);
  static std::string GetCurrentCharacterPref();
};
