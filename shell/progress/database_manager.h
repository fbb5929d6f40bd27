#pragma once
// Cash and the current texture set. Cash only ever changes by adding or subtracting through
// here; screens re-read GetCash() after each change.
#include <string>

class DatabaseManager {
 public:
  DatabaseManager() = delete;

  static constexpr const char* kCash = "Cash";
  static constexpr const char* kSkinPref = "SkinPref";

  static int GetCash();
  // Adds newCash to the balance (despite the name it never replaces it).
  static void SetCash(int newCash);
  // Subtracts newCash; callers check the balance first.
  static void DeductCash(int newCash);
  static void SetCurrentCharacterPref(std::string pref);
  static std::string GetCurrentCharacterPref();
};
