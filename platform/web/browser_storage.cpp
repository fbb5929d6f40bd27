#include "platform/web/browser_storage.h"

#include <emscripten.h>

namespace pk {

namespace {
// clang-format off
EM_JS(void, pk_storage_persist, (), {
  if (Module.pkPersist) Module.pkPersist();
});

// The folder's files as the in-memory file system holds them: each one's name, size and
// last write in milliseconds, folded into one number without allocating. Not the C library's
// stat: its times have whole seconds here, and two writes of a same-sized file within one
// second (a payout right after the level's result) would look like no change at all.
EM_JS(double, pk_storage_fingerprint, (const char* dir), {
  if (!Module.pkFoldFolder) {
    Module.pkFoldFolder = function fold(node, h) {
      for (const name in node.contents) {
        const child = node.contents[name];
        for (let i = 0; i < name.length; ++i) h = Math.imul(h ^ name.charCodeAt(i), 16777619);
        h = Math.imul(h ^ (child.timestamp % 4294967296), 16777619);
        h = Math.imul(h ^ Math.floor(child.timestamp / 4294967296), 16777619);
        h = FS.isDir(child.mode) ? fold(child, h) : Math.imul(h ^ (child.usedBytes || 0), 16777619);
      }
      return h;
    };
  }
  try {
    return Module.pkFoldFolder(FS.lookupPath(UTF8ToString(dir)).node, 2166136261) >>> 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on
}  // namespace

std::uint64_t BrowserStorage::fingerprint() const {
  return static_cast<std::uint64_t>(pk_storage_fingerprint(dir_.c_str()));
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
