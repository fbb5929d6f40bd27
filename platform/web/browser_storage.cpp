#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <string>
#include <system_error>

namespace pk {
namespace fs = std::filesystem;

namespace {
// clang-format off
EM_JS(void, pk_storage_persist, (), {
  if (Module.pkPersist) Module.pkPersist();
});
// clang-format on

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
}  // namespace

std::uint64_t BrowserStorage::fingerprint() const {
  std::uint64_t h = 1469598103934665603ull;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (char c : name) h = mix(h, static_cast<unsigned char>(c));
    std::error_code e2;
    h = mix(h, it->is_regular_file(e2) ? it->file_size(e2) : 0);
    const auto t = fs::last_write_time(it->path(), e2);
    h = mix(h, static_cast<std::uint64_t>(t.time_since_epoch().count()));
  }
  return h;
}

void BrowserStorage::afterFrame() {
  const std::uint64_t now = fingerprint();
  if (first_) {
    first_ = false;
    written_ = now;  // what the page loaded: nothing to write back yet
    return;
  }
  if (now == written_) return;
  written_ = now;
  pk_storage_persist();
}

void BrowserStorage::persistNow() { pk_storage_persist(); }

}  // namespace pk
