#pragma once
// Several store writes committed together or not at all: a purchase, a grant of more than one
// key, a payout. The writes go through the usual calls (Prefs::setInt, DatabaseManager's cash
// operations...) while the transaction is open, in their usual order:
//
//   pk::PrefTransaction purchase;          // on the installed store (Prefs::store())
//   DatabaseManager::DeductCash(price);
//   pk::Prefs::setInt("Selected" + prefix, no);
//   pk::Prefs::setInt(prefix + n + "Status", 1);
//   if (!purchase.commit()) { /* every key reads its old value again: redraw from the store */ }
//
// Reads inside see the new values at once. If any write fails, or the commit does, or the
// object goes out of scope without commit(), every key it wrote reads its old value again, in
// the cache and in the file. A transaction opened while another is open joins it.
#include "platform/store/pref_store.h"

namespace pk {

class PrefTransaction {
 public:
  PrefTransaction();  // on Prefs::store()
  explicit PrefTransaction(PrefStore& store);
  ~PrefTransaction();
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;

  // True once every write is in the file (see PrefStore::commitTransaction). Once only.
  bool commit();

 private:
  PrefStore& store_;
  bool open_ = true;
};

}  // namespace pk
