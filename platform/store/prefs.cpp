/*
 * Keeps one non-owning pointer to the current store and, while it is null, answers with a memory
 * store built on first need.
 */
#include "platform/store/prefs.h"

namespace pk {
namespace {
PrefStore* installed = nullptr;

PrefStore& fallback() {
  static std::unique_ptr<PrefStore> store = PrefStore::inMemory();
  return *store;
}
}  // namespace

void Prefs::use(PrefStore* store) { installed = store; }

PrefStore& Prefs::store() { return installed != nullptr ? *installed : fallback(); }

}  // namespace pk
