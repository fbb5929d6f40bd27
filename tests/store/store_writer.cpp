// Helper process for the store's crash and two-process tests.
//   store_writer counter <dir> <key>         writes key = 1, 2, 3, ... until killed, reporting
//                                            each committed value on stdout as a raw int32
//   store_writer keys <dir> <prefix> <count> writes prefix1 = 1 ... prefixN = N; exit 0 when
//                                            every write succeeded
//   store_writer purchases <dir>             buys item n+1, n+2, ... (n = "Selected") until
//                                            killed, each a transaction of three writes: Cash
//                                            minus 1, Selected = n, Item<n>Status = 1; reports
//                                            each committed n as a raw int32
//   store_writer lock <dir>                  holds the data directory's lock, writes one byte
//                                            once it does (or 'B' when busy), and keeps it
//                                            until its standard input closes
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/pref_store.h"
#include "platform/store/pref_transaction.h"

int main(int argc, char** argv) {
  pk::Log::setEcho(false);
  if (argc < 3) return 64;
  std::string mode = argv[1];
  if (mode == "lock" && argc == 3) {
    auto lock = pk::DataDirLock::acquire(argv[2]);
    const char held = lock.state() == pk::DataDirLock::State::Held ? 'H' : 'B';
    if (::write(1, &held, 1) != 1) return 4;
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return held == 'H' ? 0 : 5;
  }
  auto store = pk::PrefStore::open(argv[2]);
  if (store->backing() != pk::PrefStore::Backing::File) return 3;
  if (mode == "counter" && argc == 4) {
    for (std::int32_t i = 1;; ++i) {
      if (!store->setInt(argv[3], i)) return 2;
      if (::write(1, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 4;
    }
  }
  if (mode == "purchases" && argc == 3) {
    for (std::int32_t n = store->getInt("Selected") + 1;; ++n) {
      pk::PrefTransaction purchase(*store);
      store->setInt("Cash", store->getInt("Cash") - 1);
      store->setInt("Selected", n);
      store->setInt("Item" + std::to_string(n) + "Status", 1);
      if (!purchase.commit()) return 2;
      if (::write(1, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 4;
    }
  }
  if (mode == "keys" && argc == 5) {
    int count = std::atoi(argv[4]);
    bool ok = true;
    for (int i = 1; i <= count; ++i) ok &= store->setInt(argv[3] + std::to_string(i), i);
    return ok ? 0 : 1;
  }
  return 64;
}
