// Helper process for the store's crash and two-process tests.
//   store_writer counter <dir> <key>         writes key = 1, 2, 3, ... until killed, reporting
//                                            each committed value on stdout as a raw int32
//   store_writer keys <dir> <prefix> <count> writes prefix1 = 1 ... prefixN = N; exit 0 when
//                                            every write succeeded
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"

int main(int argc, char** argv) {
  pk::Log::setEcho(false);
  if (argc < 4) return 64;
  std::string mode = argv[1];
  auto store = pk::PrefStore::open(argv[2]);
  if (store->backing() != pk::PrefStore::Backing::File) return 3;
  if (mode == "counter") {
    for (std::int32_t i = 1;; ++i) {
      if (!store->setInt(argv[3], i)) return 2;
      if (::write(1, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 4;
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
