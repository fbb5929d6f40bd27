/*
 * Ties one level of the store's transaction depth to an object's lifetime: construction begins it,
 * and commit() or else the destructor ends it.
 */
#include "platform/store/pref_transaction.h"

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace pk {

PrefTransaction::PrefTransaction() : PrefTransaction(Prefs::store()) {}

PrefTransaction::PrefTransaction(PrefStore& store) : store_(store) { store_.beginTransaction(); }

PrefTransaction::~PrefTransaction() {
  if (open_) store_.rollbackTransaction();
}

bool PrefTransaction::commit() {
  if (!open_) {
    Log::error("Preferences: a transaction was committed twice");
    return false;
  }
  // Cleared before the store call, so a failed commit is not followed by a rollback from the
  // destructor.
  open_ = false;
  return store_.commitTransaction();
}

}  // namespace pk
