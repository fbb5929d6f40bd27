// PrefStore's open: judging the file found in the data directory, moving a damaged one aside,
// and falling back to read-only or memory when it cannot be used as it is.
#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/pref_key_text.h"
#include "platform/store/pref_store.h"
#include "platform/store/printable_text.h"
#include "platform/store/sqlite_library.h"
#include "platform/store/store_creation.h"
#include "platform/store/store_damage.h"
#include "platform/store/store_files.h"
#include "platform/store/store_schema.h"

namespace pk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";

// Codes that say the file may be sound but cannot be written here (read-only directory or
// medium, a full disk, side files that cannot be made): worth opening read-only.
bool writeRefused(int rc) {
  // The low byte is the primary result code; extended codes add detail above it.
  // SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// A file: URI for `file` (for the immutable open): everything but unreserved bytes and '/'
// percent-encoded, so no byte of the path can add a parameter.
std::string fileUri(const fs::path& file, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code ec;
  fs::path full = fs::absolute(file, ec);
  if (ec) full = file;
  std::string out = "file:";
  for (char c : full.string()) {
    // A plain char may be negative for bytes above 127, and shifting that would index outside
    // kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || c == '/') {
      out += c;
    } else {
      out += '%';
      // High half first, then low: '?' is 0x3F, so 3 and 15 give "%3F", and it cannot start the
      // query early.
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    }
  }
  // The one bare '?' in the result: "/a b/prefs.db" with "immutable=1" becomes
  // "file:/a%20b/prefs.db?immutable=1".
  out += '?';
  out += query;
  return out;
}

// Decides what openFile does next: Ok goes on to adopt, Damaged moves the file aside and starts
// anew, WriteRefused tries a read-only open, and Failed gives up with the file left in place.
enum class Verdict { Ok, Damaged, WriteRefused, Failed };

// A default-made Attempt means success, which is why the helpers end with an empty return.
struct Attempt {
  Verdict verdict = Verdict::Ok;
  std::string problem;
};

// Corruption is tested first, so a code that both tests accept counts as damage. The message is
// taken now because openFile closes the connection before it logs.
Attempt fromCode(const SqliteDb& db, int rc, const std::string& what) {
  Attempt a;
  a.verdict = isCorruptionCode(rc) ? Verdict::Damaged
              : writeRefused(rc)   ? Verdict::WriteRefused
                                   : Verdict::Failed;
  a.problem = what + ": " + db.error(rc);
  return a;
}

// Judges the file before anything is written to it: SQLite's integrity check, then the schema.
Attempt inspect(const SqliteDb& db, SchemaCheck& schema) {
  SqliteStatement check;
  // The argument 1 stops the check at the first problem. A sound file yields a single row reading
  // "ok"; other text describes the problem and becomes the reason given in the log.
  int rc = check.prepare(db.get(), "PRAGMA integrity_check(1)");
  if (rc == SQLITE_OK) {
    rc = sqlite().step(check.get());
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite().column_text(check.get(), 0);
      if (text == nullptr || std::strcmp(reinterpret_cast<const char*>(text), "ok") != 0) {
        return Attempt{Verdict::Damaged,
                       text != nullptr ? reinterpret_cast<const char*>(text) : "integrity check"};
      }
      // A good row is turned into SQLITE_OK so that the test below sees real failures only.
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return fromCode(db, rc, "integrity check");
  schema = checkSchema(db.get());
  switch (schema.verdict) {
    case SchemaCheck::Verdict::Error:
      return fromCode(db, schema.rc, "reading the schema");
    case SchemaCheck::Verdict::Foreign:
      return Attempt{Verdict::Damaged, "wrong schema: " + schema.detail};
    // Empty and Sound both pass. The caller tells them apart through the schema parameter, since
    // an empty file still needs its table.
    default:
      return {};
  }
}

// A template because PrefStore::Cache is private: this free function cannot name the type but can
// deduce it.
template <typename Cache>
Attempt loadRows(const SqliteDb& db, Cache& loaded) {
  SqliteStatement rows;
  int rc = rows.prepare(db.get(), "SELECT key, type, value FROM prefs");
  // Primes the loop, which runs while rc is SQLITE_ROW. A failed prepare keeps its error, skips
  // the loop and is reported after it.
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  sqlite3_stmt* s = rows.get();
  while (rc == SQLITE_ROW && (rc = sqlite().step(s)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite().column_text(s, 0));
    // The length comes from column_bytes, so a key with an embedded zero byte is kept whole.
    std::string key(k != nullptr ? k : "", static_cast<size_t>(sqlite().column_bytes(s, 0)));
    sqlite3_int64 type = sqlite().column_int64(s, 1);
    // Asked before the value is read, because SQLite leaves the type undefined once a read has
    // converted the column. The type column and this storage class must agree, or the row is
    // skipped with a warning and stays in the file.
    int kind = sqlite().column_type(s, 2);
    if (type == static_cast<int>(PrefType::Int) && kind == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite().column_int64(s, 2);
      // SQLite integers have 64 bits. A stored 2147483648 is one past the int32 maximum and is
      // dropped rather than wrapped to a negative number.
      if (v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()) {
        loaded.emplace(std::move(key), static_cast<std::int32_t>(v));
      } else {
        Log::warning("Preferences: ignoring " + quoteKey(key) + ": int out of range");
      }
    } else if (type == static_cast<int>(PrefType::Float) &&
               (kind == SQLITE_FLOAT || kind == SQLITE_NULL)) {
      // NaN is kept as NULL (SQLite has no NaN).
      float v = kind == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite().column_double(s, 2));
      loaded.emplace(std::move(key), v);
    } else if (type == static_cast<int>(PrefType::String) && kind == SQLITE_TEXT) {
      const char* str = reinterpret_cast<const char*>(sqlite().column_text(s, 2));
      loaded.emplace(std::move(key),
                     std::string(str, static_cast<size_t>(sqlite().column_bytes(s, 2))));
    } else {
      Log::warning("Preferences: ignoring " + quoteKey(key) + ": unreadable stored value");
    }
  }
  // Ending on anything but SQLITE_DONE means rows may be missing, so the callers discard the
  // partly filled cache.
  if (rc != SQLITE_DONE) return fromCode(db, rc, "reading");
  return {};
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dataDir,
                                           const PrefStoreOptions& options) {
  // Starts out as File; openReadOnly or fallBack changes the backing when the file cannot be used
  // that way.
  std::unique_ptr<PrefStore> store(new PrefStore(Backing::File));
  auto fallBack = [&](const std::string& why) {
    Log::error("Preferences: " + why + "; settings and progress will not be saved this run");
    store->closeDb();
    store->cache_.clear();
    store->backing_ = Backing::MemoryFallback;
    store->path_.clear();
    // The store is captured by reference, so it has to be moved out explicitly. The outer pointer
    // is null afterwards, so a call to fallBack must be returned at once.
    return std::move(store);
  };
  // Joined with an empty path, the file name alone would put the store in the current working
  // directory.
  if (dataDir.empty()) return fallBack("no data directory given");
  // Every check here is the non-throwing form: a directory that cannot be searched, or a name
  // too long for the system, is a reason to fall back, not to stop the game.
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::error_code statEc;
  const bool isDir = fs::is_directory(dataDir, statEc);
  if (!isDir) {
    // The creation error is not fatal by itself; what counts is whether a directory is there. If
    // not, that error explains more than the later look.
    const std::error_code& why = ec ? ec : statEc;
    return fallBack("cannot use the data directory " + printableText(dataDir.string()) +
                    (why ? ": " + why.message() : std::string(": not a directory")));
  }
  fs::path file = dataDir / kFileName;
  if (!store->openFile(file, options))
    return fallBack("cannot use " + printableText(file.string()));
  store->path_ = file;
  return store;
}

// Takes over a connection that openFile has judged good. The statements are prepared first and db
// and loaded are moved last, so on failure the store's cache is untouched and closeDb finalizes
// the statements already made.
bool PrefStore::adopt(SqliteDb& db, Cache& loaded) {
  unsigned flags = SQLITE_PREPARE_PERSISTENT;
  // Type and value are replaced together: setString on a key that held an int leaves one row, now
  // of string type.
  int rc = upsert_.prepare(db.get(),
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           flags);
  if (rc == SQLITE_OK) rc = delete_.prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", flags);
  if (rc == SQLITE_OK) rc = deleteAll_.prepare(db.get(), "DELETE FROM prefs", flags);
  if (rc != SQLITE_OK) {
    Log::error("Preferences: cannot prepare the store's statements: " + db.error(rc));
    closeDb();
    return false;
  }
  // Undoes the setting from openFile: the file is known good, so closing may checkpoint the WAL
  // into it again.
  sqlite().db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = std::move(db);
  cache_ = std::move(loaded);
  return true;
}

// Each round looks at the file, creates or opens it, judges it, sets it up and loads it. True can
// also mean a read-only store; false makes open fall back to memory.
bool PrefStore::openFile(const fs::path& file, const PrefStoreOptions& options) {
  std::string noLibrary;
  if (!SqliteLibrary::open(noLibrary)) {
    Log::error("Preferences: " + noLibrary);
    return false;
  }
  const int busyMs = static_cast<int>(options.busyTimeout.count());
  removeStaleCreationFiles(file);
  // Two rounds: a damaged file is moved aside once and a fresh one made in its place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!keepAsideIrregularFiles(file)) return false;
    std::error_code ec;
    bool exists = fs::exists(file, ec);
    // A missing file sets no error. An error means the answer is unknown, and treating that as
    // missing would start a new store beside saved progress.
    if (ec) {
      Log::error("Preferences: cannot look at " + printableText(file.string()) + ": " +
                 ec.message());
      return false;
    }
    if (!exists) {
      // A new store goes through the same open and checks below as an existing one.
      if (!createFreshStore(file, options)) return false;
    } else if (auto damage = inspectStoreHeader(file)) {
      if (!quarantineStore(file, *damage)) return false;
      // The next round finds the name free and creates a new store. In the second round this ends
      // the loop instead.
      continue;
    }

    SqliteDb db;
    // Without SQLITE_OPEN_CREATE, a file that vanished since the check gives an error rather than
    // a new empty database.
    int rc = db.open(file.c_str(), SQLITE_OPEN_READWRITE, options.vfs, busyMs);
    if (rc != SQLITE_OK) {
      std::string why = "cannot open " + printableText(file.string()) + ": " + db.error(rc);
      if (writeRefused(rc)) return openReadOnly(file, options, why);
      Log::error("Preferences: " + why);
      return false;
    }
    // Until the file is known good, closing must not checkpoint a WAL into it.
    sqlite().db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    SchemaCheck schema;
    Attempt result = inspect(db, schema);
    // SQLite may open a write-protected file read-only and still report success, so a good result
    // code does not prove that writes will work.
    if (result.verdict == Verdict::Ok && sqlite().db_readonly(db.get(), "main") == 1) {
      result = Attempt{Verdict::WriteRefused, "the file cannot be written"};
    }
    if (result.verdict == Verdict::Ok) {
      // The first changes to an existing file, made after it has passed inspection. The table is
      // created just for an empty schema; a sound one already has it.
      rc = db.exec("PRAGMA journal_mode=WAL");
      if (rc == SQLITE_OK) rc = db.exec("PRAGMA synchronous=FULL");
      if (rc == SQLITE_OK && schema.verdict == SchemaCheck::Verdict::Empty) {
        rc = db.exec(kPrefsTableSql);
      }
      // A refused write here, such as on a full disk, still leads to the read-only open below.
      if (rc != SQLITE_OK) result = fromCode(db, rc, "setting up");
    }
    Cache loaded;
    if (result.verdict == Verdict::Ok) result = loadRows(db, loaded);
    if (result.verdict == Verdict::Ok) return adopt(db, loaded);

    // Closed before the file is moved or reopened, and while checkpointing on close is still off,
    // so a WAL is not merged into a damaged file.
    db.close();
    switch (result.verdict) {
      case Verdict::WriteRefused:
        return openReadOnly(file, options,
                            "cannot write " + printableText(file.string()) + ": " + result.problem);
      case Verdict::Failed:
        Log::error("Preferences: cannot use " + printableText(file.string()) + ": " +
                   result.problem);
        return false;
      default:
        if (!quarantineStore(file, "damaged (" + result.problem + ")")) return false;
        break;
    }
  }
  // Reached when both rounds ended in moving a file aside. The limit keeps a disk that damages
  // each new file from looping forever.
  Log::error("Preferences: " + printableText(file.string()) +
             " is still unusable after starting anew");
  return false;
}

// Tries an ordinary read-only open, then an immutable one. It fills the store itself instead of
// calling adopt, because no write statements are needed: refuseWrite turns writes away before they
// would be used.
bool PrefStore::openReadOnly(const fs::path& file, const PrefStoreOptions& options,
                             const std::string& why) {
  const int busyMs = static_cast<int>(options.busyTimeout.count());
  // A WAL or journal that holds commits must be read through SQLite's recovery; the immutable
  // open (no locks, no side files) is only right when there is none.
  bool pending = false;
  for (const char* suffix : {"-wal", "-journal"}) {
    std::error_code ec;
    auto size = fs::file_size(store_files::withSuffix(file, suffix), ec);
    // A missing side file sets ec and an empty one holds no commits, so neither counts as pending.
    pending |= !ec && size > 0;
  }
  std::string last;
  for (int way = 0; way < 2; ++way) {
    // An immutable open ignores the WAL, so with commits pending it could show old values as
    // current. Failing is preferred.
    if (way == 1 && pending) break;
    SqliteDb db;
    // Even a read-only open of a WAL database may need its -shm file, which a read-only directory
    // can refuse; the immutable form does without it.
    int rc = way == 0 ? db.open(file.c_str(), SQLITE_OPEN_READONLY, options.vfs, busyMs)
                      : db.open(fileUri(file, "immutable=1").c_str(),
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options.vfs, busyMs);
    if (rc != SQLITE_OK) {
      last = db.error(rc);
      continue;
    }
    SchemaCheck schema;
    Attempt result = inspect(db, schema);
    Cache loaded;
    // An empty schema has no prefs table to select from. The store then opens read-only with no
    // keys.
    if (result.verdict == Verdict::Ok && schema.verdict == SchemaCheck::Verdict::Sound) {
      result = loadRows(db, loaded);
    }
    if (result.verdict == Verdict::Damaged) {
      // It cannot be moved aside from here either; leave it untouched.
      Log::error("Preferences: " + printableText(file.string()) + " is damaged (" +
                 printableText(result.problem) +
                 ") and cannot be moved aside: " + printableText(why));
      return false;
    }
    if (result.verdict != Verdict::Ok) {
      last = result.problem;
      continue;
    }
    db_ = std::move(db);
    cache_ = std::move(loaded);
    backing_ = Backing::ReadOnly;
    readOnlyReason_ = printableText(why);
    Log::error("Preferences: " + readOnlyReason_ + "; opened it read-only: saved progress is " +
               "shown, changes this run will not be saved");
    return true;
  }
  Log::error("Preferences: " + printableText(why) +
             "; reading it failed as well: " + printableText(last));
  return false;
}

}  // namespace pk
