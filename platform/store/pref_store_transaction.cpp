// PrefStore's transactions: writes between begin and commit reach the file together or not at
// all, and the cache is put back to match the file when they do not.
#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "platform/store/sqlite_library.h"

namespace pk {

void PrefStore::remember(std::string_view key) {
  if (txDepth_ == 0) return;
  auto it = cache_.find(key);
  undo_.emplace_back(std::string(key),
                     it == cache_.end() ? std::nullopt : std::optional<Value>(it->second));
}

void PrefStore::restoreFromUndo() {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (it->second) {
      cache_.insert_or_assign(it->first, std::move(*it->second));
    } else {
      cache_.erase(it->first);
    }
  }
  undo_.clear();
}

// The open transaction cannot commit any more: the file is rolled back now and the cache
// follows, so reads stay true to the file while the caller finishes.
void PrefStore::failTransaction() {
  if (db_ && sqlite().get_autocommit(db_.get()) == 0) db_.exec("ROLLBACK");
  restoreFromUndo();
  txFailed_ = true;
}

void PrefStore::beginTransaction() {
  if (txDepth_++ > 0) return;
  txFailed_ = false;
  undo_.clear();
  if (backing_ != Backing::File) return;
  // IMMEDIATE takes the write lock now (waiting out another process up to the busy timeout),
  // so the commit cannot fail for a lock a read took first.
  if (int rc = db_.exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) {
    Log::error("Preferences: could not start a transaction: " + db_.error(rc));
    txFailed_ = true;
  }
}

bool PrefStore::commitTransaction() {
  if (txDepth_ == 0) {
    Log::error("Preferences: commit without a transaction");
    return false;
  }
  if (--txDepth_ > 0) return !txFailed_;
  const bool failed = txFailed_;
  txFailed_ = false;
  if (failed) {
    undo_.clear();  // already restored when it failed
    Log::error("Preferences: a transaction failed; every key it wrote keeps its old value");
    return false;
  }
  if (backing_ == Backing::File) {
    if (int rc = db_.exec("COMMIT"); rc != SQLITE_OK) {
      Log::error("Preferences: could not commit a transaction: " + db_.error(rc) +
                 "; every key it wrote keeps its old value");
      if (sqlite().get_autocommit(db_.get()) == 0) db_.exec("ROLLBACK");
      restoreFromUndo();
      return false;
    }
  }
  undo_.clear();
  return backing_ == Backing::File || backing_ == Backing::Memory;
}

void PrefStore::rollbackTransaction() {
  if (txDepth_ == 0) return;
  if (!txFailed_) failTransaction();
  if (--txDepth_ == 0) {
    txFailed_ = false;
    undo_.clear();
  }
}

}  // namespace pk
