#include "shell/progress/database_manager.h"

#include <cstdint>

#include "platform/store/prefs.h"

namespace {
// Plain 32-bit two's-complement arithmetic, wrapping on overflow as the balance always has,
// without signed overflow in C++.
int wrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int wrapSub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

int DatabaseManager::GetCash() { return store_keys::read(store_keys::kCash); }

void DatabaseManager::SetCash(int newCash) {
  pk::Prefs::setInt(kCash, wrapAdd(GetCash(), newCash));
}

void DatabaseManager::DeductCash(int newCash) {
  pk::Prefs::setInt(kCash, wrapSub(GetCash(), newCash));
}

void DatabaseManager::SetCurrentCharacterPref(std::string pref) {
  pk::Prefs::setString(kSkinPref, pref);
}

std::string DatabaseManager::GetCurrentCharacterPref() {
  return store_keys::read(store_keys::kSkinPref);
}
