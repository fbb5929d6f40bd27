#include "platform/store/store_creation.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "platform/store/printable_text.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/store_files.h"
#include "platform/store/store_schema.h"

namespace pk {

namespace fs = std::filesystem;
using store_files::kSidecars;
using store_files::withSuffix;

namespace {

constexpr std::string_view kNewInfix = ".new-";

// The pid in "<file>.new-<pid>[-wal|-shm|-journal]", or 0 when the name is not one of those.
pid_t creatorOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  std::string_view rest = name.substr(prefix.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (ec != std::errc() || pid <= 0 || end == rest.data()) return 0;
  std::string_view tail(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
  // With the prefix "prefs.db.new-", "prefs.db.new-412" and "prefs.db.new-412-wal" both give 412,
  // while "prefs.db.new-412x" leaves the tail "x" and gives 0.
  if (tail.empty()) return pid;
  for (const char* suffix : kSidecars) {
    if (tail == suffix) return pid;
  }
  return 0;
}

// Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, under
// another user.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

void removeStaleCreationFiles(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kNewInfix);
  std::error_code ec;
  fs::directory_iterator it(file.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    const pid_t pid = creatorOf(p.filename().string(), prefix);
    // The test for 0 has to come first: kill() with pid 0 addresses the caller's own process
    // group.
    if (pid == 0 || pid == ::getpid() || alive(pid)) continue;
    // Kept apart from `ec`, which the loop condition tests, so one file that cannot be removed
    // does not end the sweep.
    std::error_code removeEc;
    if (fs::remove(p, removeEc)) {
      Log::warning("Preferences: removed " + printableText(p.string()) + ", left by process " +
                   std::to_string(pid) + " which is gone");
    } else if (removeEc) {
      Log::warning("Preferences: could not remove the leftover " + printableText(p.string()) +
                   ": " + removeEc.message());
    }
  }
}

bool createFreshStore(const fs::path& file, const PrefStoreOptions& options) {
  const fs::path tmp = withSuffix(file, std::string(kNewInfix) + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove(tmp, ec);  // our own leftover from a crashed run with the same pid
  for (const char* suffix : kSidecars) fs::remove(withSuffix(tmp, suffix), ec);
  {
    SqliteDb db;
    int rc = db.open(tmp.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options.vfs,
                     static_cast<int>(options.busyTimeout.count()));
    // The new file is written without syncs or a journal on disk: it is synced once, whole,
    // before it is put in place, and a file left half-made by a crash is never used (it keeps
    // its temporary name and is removed at the next start). WAL, which the store runs in, is
    // recorded in the file last.
    if (rc == SQLITE_OK) rc = db.exec("PRAGMA synchronous=OFF");
    if (rc == SQLITE_OK) rc = db.exec("PRAGMA journal_mode=MEMORY");
    if (rc == SQLITE_OK) rc = db.exec(kPrefsTableSql);
    if (rc == SQLITE_OK) rc = db.exec("PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK) {
      Log::error("Preferences: could not create " + printableText(tmp.string()) + ": " +
                 db.error(rc));
      db.close();
      fs::remove(tmp, ec);
      for (const char* suffix : kSidecars) fs::remove(withSuffix(tmp, suffix), ec);
      return false;
    }
    db.close();  // checkpoints into the file and removes the WAL
  }
  store_files::syncPath(tmp, false);
  int err = store_files::moveNoReplace(tmp, file);
  if (err == EEXIST) {
    fs::remove(tmp, ec);  // another process created it first: use theirs
    return true;
  }
  if (err != 0) {
    Log::error("Preferences: could not put " + printableText(file.string()) +
               " in place: " + std::strerror(err));
    fs::remove(tmp, ec);
    return false;
  }
  store_files::syncPath(file.parent_path(), true);
  return true;
}

}  // namespace pk
