#include "platform/store/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

namespace pk {

const char* prefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "unknown";
}

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};
constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";

PrefType typeOfValue(const std::variant<std::int32_t, float, std::string>& v) {
  switch (v.index()) {
    case 0:
      return PrefType::Int;
    case 1:
      return PrefType::Float;
    default:
      return PrefType::String;
  }
}

std::string quoteKey(std::string_view key) {
  std::string s;
  s.reserve(key.size() + 2);
  s += '"';
  s += key;
  s += '"';
  return s;
}

std::string sqliteError(sqlite3* db, int rc) {
  std::string s = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  s += " (code " + std::to_string(rc) + ")";
  return s;
}

bool isCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// rename() that refuses to replace an existing target. Returns 0 or an errno value.
int moveNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  // The filesystem lacks the flag: a hard link fails on an existing target too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  return errno;
}

void syncPath(const fs::path& p, bool directory) {
  int fd = ::open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves a damaged store and its side files aside under a name nothing else uses. The side
// files go first: a WAL left beside a new file would be replayed into it.
bool quarantine(const fs::path& file, const std::string& reason) {
  fs::path base = file;
  base += ".corrupt-" + timeStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || ec; ++n) {
    if (n > 1000) {
      Log::error("Preferences: no free name to keep the damaged " + file.string() + " aside");
      return false;
    }
    target = base;
    target += "-" + std::to_string(n);
  }
  for (const char* suffix : kSidecars) {
    fs::path side = file;
    side += suffix;
    if (!fs::exists(side, ec)) continue;
    fs::path sideTarget = target;
    sideTarget += suffix;
    if (int err = moveNoReplace(side, sideTarget); err != 0) {
      Log::error("Preferences: could not move " + side.string() + " aside: " + std::strerror(err));
      return false;
    }
  }
  if (int err = moveNoReplace(file, target); err != 0) {
    Log::error("Preferences: could not move " + file.string() + " aside: " + std::strerror(err));
    return false;
  }
  syncPath(file.parent_path(), true);
  Log::error("Preferences: " + file.string() + " is " + reason + "; kept it as " + target.string() +
             " and started with defaults");
  return true;
}

// Checks what can be told from the file itself before SQLite sees it. Empty optional = looks
// like a database; otherwise the reason it is damaged.
std::optional<std::string> inspectHeader(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;  // let the open report it
  if (size == 0) return std::string("empty");
  if (size < 100) return std::string("truncated");
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  unsigned char header[100];
  size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got != sizeof header) return std::string("truncated");
  if (std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
    return std::string("not a preference database");
  }
  std::uint32_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return std::string("corrupt");
  if (size < pageSize || size % pageSize != 0) return std::string("truncated");
  // The header's page count is trusted only when no journal or WAL could still add to the file
  // (a checkpoint cut short writes page 1 before the pages it counts).
  auto readU32 = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | header[at + 3];
  };
  bool pending = false;
  for (const char* suffix : kSidecars) {
    fs::path side = file;
    side += suffix;
    std::error_code sideEc;
    auto sideSize = fs::file_size(side, sideEc);
    pending |= !sideEc && sideSize > 0 && std::string_view(suffix) != "-shm";
  }
  std::uint32_t pages = readU32(28);
  if (!pending && pages != 0 && readU32(24) == readU32(92) &&
      size < static_cast<std::uintmax_t>(pages) * pageSize) {
    return std::string("truncated");
  }
  return std::nullopt;
}

struct Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db != nullptr) sqlite3_close_v2(db);
  }
  void close() {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int openDb(const fs::path& file, int flags, const PrefStoreOptions& options, Db& out) {
  const char* vfs = options.vfs.empty() ? nullptr : options.vfs.c_str();
  int rc = sqlite3_open_v2(file.c_str(), &out.db, flags, vfs);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(out.db, 1);
    sqlite3_busy_timeout(out.db, static_cast<int>(options.busyTimeout.count()));
  }
  return rc;
}

// A new store is built under a temporary name and linked into place only when complete, so a
// crash here never leaves an empty prefs.db (which open() treats as damage).
bool createFresh(const fs::path& file, const PrefStoreOptions& options) {
  fs::path tmp = file;
  tmp += ".new-" + std::to_string(::getpid());
  std::error_code ec;
  fs::remove(tmp, ec);  // our own leftover from a crashed run with the same pid
  for (const char* suffix : kSidecars) {
    fs::path side = tmp;
    side += suffix;
    fs::remove(side, ec);
  }
  {
    Db db;
    int rc = openDb(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options, db);
    if (rc == SQLITE_OK) rc = exec(db.db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec(db.db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = exec(db.db, kCreateTable);
    if (rc != SQLITE_OK) {
      Log::error("Preferences: could not create " + tmp.string() + ": " + sqliteError(db.db, rc));
      db.close();
      fs::remove(tmp, ec);
      return false;
    }
    db.close();  // checkpoints into the file and removes the WAL
  }
  syncPath(tmp, false);
  int err = moveNoReplace(tmp, file);
  if (err == EEXIST) {
    fs::remove(tmp, ec);  // another process created it first: use theirs
    return true;
  }
  if (err != 0) {
    Log::error("Preferences: could not put " + file.string() + " in place: " + std::strerror(err));
    fs::remove(tmp, ec);
    return false;
  }
  syncPath(file.parent_path(), true);
  return true;
}

enum class OpenResult { Ok, Damaged, Failed };

}  // namespace

PrefStore::PrefStore(Backing backing) : backing_(backing) {}

PrefStore::~PrefStore() { closeDb(); }

void PrefStore::closeDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  upsert_ = delete_ = deleteAll_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<PrefStore> PrefStore::inMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore(Backing::Memory));
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dataDir,
                                           const PrefStoreOptions& options) {
  std::unique_ptr<PrefStore> store(new PrefStore(Backing::File));
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir)) {
    Log::error("Preferences: cannot use the data directory " + dataDir.string() +
               (ec ? ": " + ec.message() : std::string()) +
               "; settings and progress will not be saved this run");
    store->backing_ = Backing::MemoryFallback;
    return store;
  }
  fs::path file = dataDir / kFileName;
  if (!store->openFile(file, options)) {
    store->closeDb();
    store->cache_.clear();
    store->backing_ = Backing::MemoryFallback;
    Log::error("Preferences: settings and progress will not be saved this run");
    return store;
  }
  store->path_ = file;
  return store;
}

bool PrefStore::openFile(const fs::path& file, const PrefStoreOptions& options) {
  // Two rounds: a damaged file is moved aside once and a fresh one made in its place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::error_code ec;
    bool exists = fs::exists(file, ec);
    if (ec) {
      Log::error("Preferences: cannot look at " + file.string() + ": " + ec.message());
      return false;
    }
    if (!exists) {
      if (!createFresh(file, options)) return false;
    } else if (auto damage = inspectHeader(file)) {
      if (!quarantine(file, *damage)) return false;
      continue;
    }

    Db db;
    int rc = openDb(file, SQLITE_OPEN_READWRITE, options, db);
    if (rc != SQLITE_OK) {
      Log::error("Preferences: cannot open " + file.string() + ": " + sqliteError(db.db, rc));
      return false;
    }
    // Until the file is known good, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string problem;
    OpenResult result = OpenResult::Ok;
    auto fail = [&](int code, const std::string& what) {
      result = isCorruption(code) ? OpenResult::Damaged : OpenResult::Failed;
      problem = what + ": " + sqliteError(db.db, code);
    };

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db.db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (text == nullptr || std::strcmp(reinterpret_cast<const char*>(text), "ok") != 0) {
          result = OpenResult::Damaged;
          problem = text != nullptr ? reinterpret_cast<const char*>(text) : "integrity check";
        }
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(check);
    if (result == OpenResult::Ok && rc != SQLITE_OK && rc != SQLITE_DONE) {
      fail(rc, "integrity check");
    }
    if (result == OpenResult::Ok) {
      rc = exec(db.db, "PRAGMA journal_mode=WAL");
      if (rc == SQLITE_OK) rc = exec(db.db, "PRAGMA synchronous=FULL");
      if (rc == SQLITE_OK) rc = exec(db.db, kCreateTable);
      if (rc != SQLITE_OK) fail(rc, "setting up");
    }

    Cache loaded;
    if (result == OpenResult::Ok) {
      sqlite3_stmt* rows = nullptr;
      rc = sqlite3_prepare_v2(db.db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
      if (rc == SQLITE_OK) rc = SQLITE_ROW;
      while (rc == SQLITE_ROW && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string key(k != nullptr ? k : "", static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        sqlite3_int64 type = sqlite3_column_int64(rows, 1);
        int kind = sqlite3_column_type(rows, 2);
        if (type == static_cast<int>(PrefType::Int) && kind == SQLITE_INTEGER) {
          sqlite3_int64 v = sqlite3_column_int64(rows, 2);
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
                                        : static_cast<float>(sqlite3_column_double(rows, 2));
          loaded.emplace(std::move(key), v);
        } else if (type == static_cast<int>(PrefType::String) && kind == SQLITE_TEXT) {
          const char* s = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
          loaded.emplace(std::move(key),
                         std::string(s, static_cast<size_t>(sqlite3_column_bytes(rows, 2))));
        } else {
          Log::warning("Preferences: ignoring " + quoteKey(key) + ": unreadable stored value");
        }
      }
      if (rc != SQLITE_DONE) fail(rc, "reading");
      sqlite3_finalize(rows);
    }

    if (result == OpenResult::Ok) {
      rc = sqlite3_prepare_v3(db.db,
                              "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                              "value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
      if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db.db, "DELETE FROM prefs WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
      }
      if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db.db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                                &deleteAll_, nullptr);
      }
      if (rc != SQLITE_OK) fail(rc, "preparing");
    }

    if (result == OpenResult::Ok) {
      sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      db_ = db.db;
      db.db = nullptr;
      cache_ = std::move(loaded);
      return true;
    }
    closeDb();
    db.close();
    if (result == OpenResult::Failed) {
      Log::error("Preferences: cannot use " + file.string() + ": " + problem);
      return false;
    }
    if (!quarantine(file, "damaged (" + problem + ")")) return false;
  }
  Log::error("Preferences: " + file.string() + " is still unusable after starting anew");
  return false;
}

const PrefStore::Value* PrefStore::find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

const PrefStore::Value* PrefStore::findTyped(std::string_view key, PrefType wanted) const {
  const Value* v = find(key);
  if (v == nullptr) return nullptr;
  PrefType have = typeOfValue(*v);
  if (have == wanted) return v;
  Log::warning("Preferences: " + quoteKey(key) + " holds a " + prefTypeName(have) + ", read as " +
               prefTypeName(wanted) + "; using the default");
  return nullptr;
}

int PrefStore::getInt(std::string_view key, int def) const {
  const Value* v = findTyped(key, PrefType::Int);
  return v != nullptr ? std::get<std::int32_t>(*v) : def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
  const Value* v = findTyped(key, PrefType::Float);
  return v != nullptr ? std::get<float>(*v) : def;
}

std::string_view PrefStore::getStringView(std::string_view key, std::string_view def) const {
  const Value* v = findTyped(key, PrefType::String);
  return v != nullptr ? std::string_view(std::get<std::string>(*v)) : def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
  return std::string(getStringView(key, def));
}

bool PrefStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::optional<PrefType> PrefStore::typeOf(std::string_view key) const {
  const Value* v = find(key);
  if (v == nullptr) return std::nullopt;
  return typeOfValue(*v);
}

bool PrefStore::setInt(std::string_view key, int value) {
  return write(key, Value(std::in_place_index<0>, value));
}

bool PrefStore::setFloat(std::string_view key, float value) {
  return write(key, Value(std::in_place_index<1>, value));
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
  return write(key, Value(std::in_place_index<2>, value));
}

void PrefStore::noteUnsaved() {
  if (warnedUnsaved_) return;
  warnedUnsaved_ = true;
  Log::error("Preferences: not saved (no usable data directory); kept for this run only");
}

bool PrefStore::persist(std::string_view key, const Value& value) {
  sqlite3_stmt* s = upsert_;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 2, static_cast<int>(typeOfValue(value)));
  switch (value.index()) {
    case 0:
      sqlite3_bind_int(s, 3, std::get<0>(value));
      break;
    case 1: {
      float f = std::get<1>(value);
      if (std::isnan(f)) {
        sqlite3_bind_null(s, 3);
      } else {
        sqlite3_bind_double(s, 3, static_cast<double>(f));
      }
      break;
    }
    default: {
      const std::string& str = std::get<2>(value);
      sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
      break;
    }
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc == SQLITE_DONE) return true;
  Log::error("Preferences: could not save " + quoteKey(key) + ": " + sqliteError(db_, rc));
  if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
  return false;
}

bool PrefStore::write(std::string_view key, Value value) {
  if (key.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      (value.index() == 2 &&
       std::get<2>(value).size() > static_cast<size_t>(std::numeric_limits<int>::max()))) {
    Log::error("Preferences: " + std::string("value too large for ") + quoteKey(key.substr(0, 64)));
    return false;
  }
  bool saved = true;
  if (backing_ == Backing::File) {
    if (!persist(key, value)) return false;  // the cache keeps the old value
  } else if (backing_ == Backing::MemoryFallback) {
    noteUnsaved();
    saved = false;
  }
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
  return saved;
}

bool PrefStore::runDelete(sqlite3_stmt* stmt, std::string_view key, const char* what) {
  sqlite3_reset(stmt);
  if (stmt == delete_) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  Log::error(std::string("Preferences: could not delete ") + what + ": " + sqliteError(db_, rc));
  if (sqlite3_get_autocommit(db_) == 0) exec(db_, "ROLLBACK");
  return false;
}

bool PrefStore::deleteKey(std::string_view key) {
  if (backing_ == Backing::File && !runDelete(delete_, key, quoteKey(key).c_str())) return false;
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  if (backing_ == Backing::MemoryFallback) {
    noteUnsaved();
    return false;
  }
  return true;
}

bool PrefStore::deleteAll() {
  if (backing_ == Backing::File && !runDelete(deleteAll_, {}, "all keys")) return false;
  cache_.clear();
  if (backing_ == Backing::MemoryFallback) {
    noteUnsaved();
    return false;
  }
  return true;
}

}  // namespace pk
