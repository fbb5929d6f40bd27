#pragma once
// The player's persistent key/value store: 32-bit ints, 32-bit floats and strings under string
// keys, kept in `<dataDir>/prefs.db` (SQLite, WAL, synchronous=FULL).
//
// Reads come from an in-memory cache loaded at open and never touch the file. Each write is one
// committed transaction before it returns (or part of the open store transaction, see below);
// when it fails the cache keeps the old value, so the cache always mirrors what the file holds.
// A damaged file found at open (unreadable, truncated, or holding anything but this store's one
// table) is moved aside as `prefs.db.corrupt-<time>` (with its -wal/-shm/-journal) and never
// overwritten, deleted or switched to WAL.
//
// A zero-length prefs.db counts as damaged: a new store is created under a temporary name and
// linked into place only once it holds its schema, so this store never leaves an empty file
// behind itself. Temporary files of creators that died are removed at the next open.
//
// A file that can be read but not written (read-only directory or medium, disk full at launch)
// is opened read-only: the saved values are there to read, and every write fails with an error.
//
// Main thread only; a second process on the same file is served by SQLite's locking with a busy
// timeout. Each process sees the other's writes only after reopening. (The game itself runs
// one process per data directory: see DataDirLock.)
//
// Transactions: several writes committed together or not at all. Use PrefTransaction
// (platform/store/pref_transaction.h), which wraps begin/commit/rollback below.
//
// The class is written in three files: reads and writes (pref_store.cpp), opening and judging
// the file (pref_store_open.cpp), transactions (pref_store_transaction.cpp).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/pref_type.h"
#include "platform/store/sqlite_handle.h"

namespace pk {

struct PrefStoreOptions {
  // How long a write waits for another process holding the file's lock.
  std::chrono::milliseconds busyTimeout{2000};
  // SQLite file layer to open the file through; empty = the default one. Lets tests inject I/O
  // faults.
  std::string vfs;
};

class PrefStore {
 public:
  enum class Backing {
    File,            // persisted in prefs.db
    Memory,          // memory-only by request (inMemory())
    MemoryFallback,  // the data directory was unusable: values last for this run only
    ReadOnly,        // prefs.db could be read but not written: saved values, writes refused
  };

  // Never returns null. Creates the directory if needed. Falls back to a memory-only store (with
  // an error logged) when the directory or file cannot be used at all.
  [[nodiscard]] static std::unique_ptr<PrefStore> open(const std::filesystem::path& dataDir,
                                                       const PrefStoreOptions& options = {});
  [[nodiscard]] static std::unique_ptr<PrefStore> inMemory();

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A missing key reads as `def`; a key of another type reads as `def` with a warning.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  // Allocation-free form: the view stays valid until this key is next written or deleted (or
  // for as long as `def`'s storage when the default is returned).
  std::string_view getStringView(std::string_view key, std::string_view def = "") const;

  // Each returns true once the value is committed to the file (memory stores: once held).
  // On failure: error logged, false returned, the old value stays. A write replaces value and
  // type. In the memory fallback the value is held for the run but false is returned, since it
  // is not saved.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  bool deleteKey(std::string_view key);
  bool deleteAll();

  // A store transaction (prefer PrefTransaction, which calls these). Writes between begin and
  // commit are seen by reads at once and reach the file together at the outermost commit, or
  // not at all: when any of them fails, or the commit fails, or the transaction is rolled back,
  // every key it wrote reads its old value again. Each write inside returns whether it was
  // taken; commit returns true once all of them are in the file (memory stores: held; the
  // memory fallback holds them for the run but returns false, as its writes do). Nested
  // begins join the outer transaction; an inner rollback rolls back the whole of it.
  void beginTransaction();
  bool commitTransaction();
  void rollbackTransaction();
  bool inTransaction() const { return txDepth_ > 0; }

  bool hasKey(std::string_view key) const;
  std::optional<PrefType> typeOf(std::string_view key) const;
  std::size_t size() const { return cache_.size(); }

  Backing backing() const { return backing_; }
  // The database file; empty for memory stores.
  const std::filesystem::path& path() const { return path_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  explicit PrefStore(Backing backing);
  const Value* find(std::string_view key) const;
  const Value* findTyped(std::string_view key, PrefType wanted) const;
  bool write(std::string_view key, Value value);
  bool persist(std::string_view key, const Value& value);
  bool runDelete(sqlite3_stmt* stmt, std::string_view key, const std::string& what);
  bool refuseWrite(std::string_view what);
  void remember(std::string_view key);
  void failTransaction();
  void restoreFromUndo();
  bool openFile(const std::filesystem::path& file, const PrefStoreOptions& options);
  bool openReadOnly(const std::filesystem::path& file, const PrefStoreOptions& options,
                    const std::string& why);
  bool adopt(SqliteDb& db, Cache& loaded);
  void closeDb();

  Backing backing_;
  std::filesystem::path path_;
  Cache cache_;
  SqliteDb db_;  // declared before the statements: they are finalized first
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  std::string readOnlyReason_;

  // The open transaction: its depth, whether it is doomed, and the cache entries it replaced
  // (oldest first; an empty optional = the key was absent).
  int txDepth_ = 0;
  bool txFailed_ = false;
  std::vector<std::pair<std::string, std::optional<Value>>> undo_;
};

}  // namespace pk
