/*
 * Keeps typed preferences in a SQLite file with a copy in memory. Opening judges the file, sets it
 * up, loads its rows into the cache and prepares the write statements; a damaged file is moved
 * aside, one that cannot be written is opened for reading, and the last resort is a store in
 * memory. Reads use just the cache, while a write goes to the file first, so the cache does not
 * run ahead of it. Transactions nest by a depth count, and an undo list puts the cache back when
 * the file rolls back.
 */
#include "platform/store/pref_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/printable_text.h"
#include "platform/store/store_creation.h"
#include "platform/store/store_damage.h"
#include "platform/store/store_files.h"
#include "platform/store/store_schema.h"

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
  // Reached just for a number outside the enumerators; with no default case, the compiler can
  // point out a type the switch misses.
  return "unknown";
}

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";

// The index follows the variant's order of alternatives, which the setters' in_place_index and the
// switch in persist() rely on too. The resulting enum number is stored in the type column, so
// renumbering PrefType would make loadRows() misjudge existing rows.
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

std::string quoteKey(std::string_view key) { return '"' + printableText(key) + '"'; }

// Codes that say the file may be sound but cannot be written here (read-only directory or
// medium, a full disk, side files that cannot be made): worth opening read-only.
bool writeRefused(int rc) {
  // The low byte is the primary code, so extended codes match too: SQLITE_READONLY_DIRECTORY is
  // 1544, and 1544 & 0xff is 8, SQLITE_READONLY.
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
    // Where char is signed, a byte above 0x7f is negative and c >> 4 would index outside kHex. A
    // space (0x20) becomes %20 and '?' (0x3f) becomes %3F.
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || c == '/') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    }
  }
  out += '?';
  out += query;
  return out;
}

// Decides what openFile() does next: Damaged moves the file aside and starts anew, WriteRefused
// tries a read-only open, Failed gives up and leaves the file where it is.
enum class Verdict { Ok, Damaged, WriteRefused, Failed };

struct Attempt {
  Verdict verdict = Verdict::Ok;
  std::string problem;
};

// Corruption is tested first, so a code that both tests accept counts as damage.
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
  // The argument 1 stops the check at the first problem; a sound file yields a single row, "ok".
  int rc = check.prepare(db.get(), "PRAGMA integrity_check(1)");
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check.get(), 0);
      if (text == nullptr || std::strcmp(reinterpret_cast<const char*>(text), "ok") != 0) {
        return Attempt{Verdict::Damaged,
                       text != nullptr ? reinterpret_cast<const char*>(text) : "integrity check"};
      }
      // Without this the SQLITE_ROW of a passed check would be taken for a failure below.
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
    // An empty schema passes as well as a sound one; the caller looks at `schema` to learn whether
    // the table still has to be made.
    default:
      return {};
  }
}

// Fills `loaded` from the table. A row whose type number and storage class disagree, or whose int
// does not fit 32 bits, is skipped with a warning and stays in the file, while its key reads as
// absent. Only an error from SQLite itself fails the load.
template <typename Cache>
Attempt loadRows(const SqliteDb& db, Cache& loaded) {
  SqliteStatement rows;
  int rc = rows.prepare(db.get(), "SELECT key, type, value FROM prefs");
  // Primes the loop: after a failed prepare rc keeps the error, the loop is skipped and the code
  // is reported below.
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  sqlite3_stmt* s = rows.get();
  while (rc == SQLITE_ROW && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The byte count is asked for after the text, so it is the length of the UTF-8 form, and a NUL
    // inside the key survives.
    std::string key(k != nullptr ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    sqlite3_int64 type = sqlite3_column_int64(s, 1);
    int kind = sqlite3_column_type(s, 2);
    if (type == static_cast<int>(PrefType::Int) && kind == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      // 3000000000, for example, exceeds 2147483647 and is skipped rather than wrapped to a
      // negative number.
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
                                    : static_cast<float>(sqlite3_column_double(s, 2));
      loaded.emplace(std::move(key), v);
    } else if (type == static_cast<int>(PrefType::String) && kind == SQLITE_TEXT) {
      const char* str = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      loaded.emplace(std::move(key),
                     std::string(str, static_cast<size_t>(sqlite3_column_bytes(s, 2))));
    } else {
      Log::warning("Preferences: ignoring " + quoteKey(key) + ": unreadable stored value");
    }
  }
  // The loop ends with SQLITE_DONE after the last row; another code means the rows read so far may
  // be incomplete.
  if (rc != SQLITE_DONE) return fromCode(db, rc, "reading");
  return {};
}

}  // namespace

PrefStore::PrefStore(Backing backing) : backing_(backing) {}

PrefStore::~PrefStore() { closeDb(); }

// The statements are let go before their connection, because SQLite does not fully close a
// connection that still has statements.
void PrefStore::closeDb() {
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.close();
}

// Starts empty and touches no file. Its writes and commits report success, unlike those of the
// fallback store.
std::unique_ptr<PrefStore> PrefStore::inMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore(Backing::Memory));
}

// Hands back a store on failure too: it then runs as MemoryFallback, which takes values and serves
// them for this run but returns false from its writes.
std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dataDir,
                                           const PrefStoreOptions& options) {
  std::unique_ptr<PrefStore> store(new PrefStore(Backing::File));
  auto fallBack = [&](const std::string& why) {
    Log::error("Preferences: " + why + "; settings and progress will not be saved this run");
    // Whatever a half-finished open left behind is dropped, so the fallback starts without
    // connection, rows or path.
    store->closeDb();
    store->cache_.clear();
    store->backing_ = Backing::MemoryFallback;
    store->path_.clear();
    return std::move(store);
  };
  if (dataDir.empty()) return fallBack("no data directory given");
  // Every check here is the non-throwing form: a directory that cannot be searched, or a name
  // too long for the system, is a reason to fall back, not to stop the game.
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::error_code statEc;
  // This answer decides, not the error from create_directories(); the two error codes serve just
  // to explain a refusal.
  const bool isDir = fs::is_directory(dataDir, statEc);
  if (!isDir) {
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

// Takes over the connection and rows of a file that passed the checks. The statements are prepared
// while `db` still owns the connection; if one fails, closeDb() drops them before the caller's
// `db` goes away.
bool PrefStore::adopt(SqliteDb& db, Cache& loaded) {
  unsigned flags = SQLITE_PREPARE_PERSISTENT;
  // The update sets the type along with the value, so a key can change from int to string without
  // a delete.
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
  // Lifts the ban set in openFile(): the file has passed its checks, so closing may checkpoint the
  // WAL again.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = std::move(db);
  cache_ = std::move(loaded);
  return true;
}

// True means the store is usable, either for writing or through openReadOnly(); false sends open()
// to the memory fallback.
bool PrefStore::openFile(const fs::path& file, const PrefStoreOptions& options) {
  const int busyMs = static_cast<int>(options.busyTimeout.count());
  removeStaleCreationFiles(file);
  // Two rounds: a damaged file is moved aside once and a fresh one made in its place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::error_code ec;
    bool exists = fs::exists(file, ec);
    // An error is not the same as a missing file: a fresh store must not be made where an existing
    // one merely cannot be looked at.
    if (ec) {
      Log::error("Preferences: cannot look at " + printableText(file.string()) + ": " +
                 ec.message());
      return false;
    }
    if (!exists) {
      if (!createFreshStore(file, options)) return false;
    } else if (auto damage = inspectStoreHeader(file)) {
      // The header is judged before SQLite touches the file. Once it is moved aside, the next
      // round finds no file and makes a fresh one.
      if (!quarantineStore(file, *damage)) return false;
      continue;
    }

    SqliteDb db;
    int rc = db.open(file.c_str(), SQLITE_OPEN_READWRITE, options.vfs, busyMs);
    if (rc != SQLITE_OK) {
      std::string why = "cannot open " + printableText(file.string()) + ": " + db.error(rc);
      if (writeRefused(rc)) return openReadOnly(file, options, why);
      Log::error("Preferences: " + why);
      return false;
    }
    // Until the file is known good, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    SchemaCheck schema;
    Attempt result = inspect(db, schema);
    // SQLite may open a write-protected file read-only without an error although read-write was
    // asked for, so the connection itself is queried.
    if (result.verdict == Verdict::Ok && sqlite3_db_readonly(db.get(), "main") == 1) {
      result = Attempt{Verdict::WriteRefused, "the file cannot be written"};
    }
    if (result.verdict == Verdict::Ok) {
      // These statements can write to the file, hence their place after the checks. FULL syncs the
      // WAL at each commit, so a committed change outlives a power loss.
      rc = db.exec("PRAGMA journal_mode=WAL");
      if (rc == SQLITE_OK) rc = db.exec("PRAGMA synchronous=FULL");
      if (rc == SQLITE_OK && schema.verdict == SchemaCheck::Verdict::Empty) {
        rc = db.exec(kPrefsTableSql);
      }
      if (rc != SQLITE_OK) result = fromCode(db, rc, "setting up");
    }
    // Rows go into a local cache first, so a load that fails halfway leaves cache_ untouched.
    Cache loaded;
    if (result.verdict == Verdict::Ok) result = loadRows(db, loaded);
    if (result.verdict == Verdict::Ok) return adopt(db, loaded);

    // Closed before the file is opened another way or moved aside.
    db.close();
    switch (result.verdict) {
      case Verdict::WriteRefused:
        return openReadOnly(file, options,
                            "cannot write " + printableText(file.string()) + ": " + result.problem);
      case Verdict::Failed:
        Log::error("Preferences: cannot use " + printableText(file.string()) + ": " +
                   result.problem);
        return false;
      // Damaged is what remains here, since Ok has returned above. The break leaves only the
      // switch, and the loop goes on.
      default:
        if (!quarantineStore(file, "damaged (" + result.problem + ")")) return false;
        break;
    }
  }
  Log::error("Preferences: " + printableText(file.string()) +
             " is still unusable after starting anew");
  return false;
}

// Tries a normal read-only open, then the immutable one. `why` says what kept the file from being
// written and is repeated with each refused write. The write statements stay unprepared, so
// refuseWrite() must stop a write on this store before it reaches them.
bool PrefStore::openReadOnly(const fs::path& file, const PrefStoreOptions& options,
                             const std::string& why) {
  const int busyMs = static_cast<int>(options.busyTimeout.count());
  // A WAL or journal that holds commits must be read through SQLite's recovery; the immutable
  // open (no locks, no side files) is only right when there is none.
  bool pending = false;
  // A missing side file sets ec and an empty one has size 0; neither counts as pending.
  for (const char* suffix : {"-wal", "-journal"}) {
    std::error_code ec;
    auto size = fs::file_size(store_files::withSuffix(file, suffix), ec);
    pending |= !ec && size > 0;
  }
  std::string last;
  for (int way = 0; way < 2; ++way) {
    // The immutable open would ignore the side file and could show old data, so the first way's
    // error stands.
    if (way == 1 && pending) break;
    SqliteDb db;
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
    // An empty schema has no table to select from; the store then opens without keys.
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
      // Such a failure may come from locks or side files, which the immutable open does without,
      // so the next way is still worth trying.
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

const PrefStore::Value* PrefStore::find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

// Types are not converted: after setInt("x", 3), getFloat("x", 1.5f) logs a warning and returns
// 1.5. A missing key gives null silently.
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

// The view points into the cache or is `def` itself: use it before the store next changes, and
// keep the default's characters alive as long as the view. getString() returns a copy instead.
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

// The value is copied before the cache is touched, so a view from getStringView() may be passed
// in.
bool PrefStore::setString(std::string_view key, std::string_view value) {
  return write(key, Value(std::in_place_index<2>, value));
}

// Writes this store cannot take at all: one error each, nothing changed.
bool PrefStore::refuseWrite(std::string_view what) {
  // MemoryFallback is let through, as its writes still change the cache.
  if (backing_ == Backing::ReadOnly) {
    Log::error("Preferences: could not save " + std::string(what) + ": the store is read-only (" +
               readOnlyReason_ + ")");
    return true;
  }
  // The file is already rolled back at this point, so a further write would run outside the
  // transaction and be stored by itself.
  if (txFailed_) {
    Log::error("Preferences: could not save " + std::string(what) +
               ": an earlier write of the same transaction failed");
    return true;
  }
  return false;
}

// Call it before changing the cache. An absent key is recorded as nullopt, which tells the undo to
// erase it. Repeated writes of a key add an entry each time.
void PrefStore::remember(std::string_view key) {
  if (txDepth_ == 0) return;
  auto it = cache_.find(key);
  undo_.emplace_back(std::string(key),
                     it == cache_.end() ? std::nullopt : std::optional<Value>(it->second));
}

// Goes from newest to oldest, so the earliest entry of a key wins: when a key goes from 1 to 2 to
// 3, the list holds 1 and 2, and the walk sets 2, then 1.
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
  // After some errors, such as a full disk, SQLite may have rolled back by itself; autocommit is
  // then on again and a ROLLBACK would fail.
  if (db_ && sqlite3_get_autocommit(db_.get()) == 0) db_.exec("ROLLBACK");
  restoreFromUndo();
  // The depth is left alone, because the callers still owe their commits or rollbacks.
  txFailed_ = true;
}

// Writes one row through the reused upsert. A failure inside a transaction fails the whole
// transaction, not just this key.
bool PrefStore::persist(std::string_view key, const Value& value) {
  sqlite3_stmt* s = upsert_.get();
  sqlite3_reset(s);
  // SQLITE_STATIC makes SQLite read the caller's bytes in place; they outlive the step, and the
  // bindings are cleared before returning.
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
        // Widening a float to double is exact, so loadRows() can narrow it back to the same value.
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
  Log::error("Preferences: could not save " + quoteKey(key) + ": " + db_.error(rc));
  if (txDepth_ > 0) {
    failTransaction();
  } else if (sqlite3_get_autocommit(db_.get()) == 0) {
    // A transaction left open here would keep later single writes from being committed.
    db_.exec("ROLLBACK");
  }
  return false;
}

// Returns whether the value was kept as the backing promises: true for a plain memory store, false
// for the fallback even though its cache takes the value.
bool PrefStore::write(std::string_view key, Value value) {
  // SQLite's bind calls take the length as an int, so a longer size would not survive the casts in
  // persist().
  if (key.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      (value.index() == 2 &&
       std::get<2>(value).size() > static_cast<size_t>(std::numeric_limits<int>::max()))) {
    Log::error("Preferences: " + std::string("value too large for ") + quoteKey(key.substr(0, 64)));
    return false;
  }
  if (refuseWrite(quoteKey(key))) return false;
  bool saved = true;
  if (backing_ == Backing::File) {
    if (!persist(key, value)) return false;  // the cache keeps the old value
  } else if (backing_ == Backing::MemoryFallback) {
    saved = false;  // the open said once that nothing is saved this run
  }
  // Comes after persist(), since a failure there has already restored the cache and emptied the
  // undo list.
  remember(key);
  // Assigning in place: rewriting a known key (the usual case) allocates no new key.
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
  return saved;
}

// Serves both delete statements; `key` is bound just for delete_, as the other has no parameter.
// Failure is handled as in persist().
bool PrefStore::runDelete(sqlite3_stmt* stmt, std::string_view key, const std::string& what) {
  sqlite3_reset(stmt);
  if (stmt == delete_.get()) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  Log::error("Preferences: could not delete " + what + ": " + db_.error(rc));
  if (txDepth_ > 0) {
    failTransaction();
  } else if (sqlite3_get_autocommit(db_.get()) == 0) {
    db_.exec("ROLLBACK");
  }
  return false;
}

// Deleting an absent key succeeds, because a DELETE that matches no row is no error. The fallback
// store drops the key but returns false.
bool PrefStore::deleteKey(std::string_view key) {
  const std::string what = quoteKey(key);
  if (refuseWrite(what)) return false;
  if (backing_ == Backing::File && !runDelete(delete_.get(), key, what)) return false;
  if (auto it = cache_.find(key); it != cache_.end()) {
    remember(key);
    cache_.erase(it);
  }
  if (backing_ == Backing::MemoryFallback) return false;
  return true;
}

bool PrefStore::deleteAll() {
  if (refuseWrite("all keys")) return false;
  if (backing_ == Backing::File && !runDelete(deleteAll_.get(), {}, "all keys")) return false;
  if (txDepth_ > 0) {
    // These entries follow those of earlier writes, so the backward walk first refills the cache
    // as it stands here and then undoes the writes before it.
    for (const auto& [key, value] : cache_) undo_.emplace_back(key, value);
  }
  cache_.clear();
  if (backing_ == Backing::MemoryFallback) return false;
  return true;
}

// Only the outermost call opens a transaction in the file. The depth is counted even when BEGIN
// fails, so the caller must still end it with a commit or rollback; until then writes are refused.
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
  // An inner commit stores nothing yet: it reports whether the transaction is still good, and the
  // outermost commit decides.
  if (--txDepth_ > 0) return !txFailed_;
  const bool failed = txFailed_;
  // Cleared before the returns below, or later writes outside a transaction would be refused.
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
      // A COMMIT that fails, on a busy database for instance, can leave the transaction open.
      if (sqlite3_get_autocommit(db_.get()) == 0) db_.exec("ROLLBACK");
      restoreFromUndo();
      return false;
    }
  }
  undo_.clear();
  // The fallback store keeps the values for this run yet reports false, as does a read-only store,
  // which took none.
  return backing_ == Backing::File || backing_ == Backing::Memory;
}

// An inner rollback undoes the outer writes as well: at depth 2 the file and cache go back at
// once, the depth drops to 1, further writes are refused and the outer commit returns false.
void PrefStore::rollbackTransaction() {
  if (txDepth_ == 0) return;
  if (!txFailed_) failTransaction();
  if (--txDepth_ == 0) {
    txFailed_ = false;
    undo_.clear();
  }
}

}  // namespace pk
