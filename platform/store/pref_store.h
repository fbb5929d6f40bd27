#pragma once
// The player's persistent key/value store: 32-bit ints, 32-bit floats and strings under string
// keys, kept in `<dataDir>/prefs.db` (SQLite, WAL, synchronous=FULL).
//
// Reads come from an in-memory cache loaded at open and never touch the file. Each write is one
// committed transaction before it returns; when it fails the cache keeps the old value, so the
// cache always mirrors what the file holds. A damaged file found at open is moved aside as
// `prefs.db.corrupt-<time>` (with its -wal/-shm/-journal) and never overwritten or deleted.
//
// A zero-length prefs.db counts as damaged: a new store is created under a temporary name and
// linked into place only once it holds its schema, so this store never leaves an empty file
// behind itself, and an empty one means something else truncated it.
//
// Main thread only; a second process on the same file is served by SQLite's locking with a busy
// timeout. Each process sees the other's writes only after reopening.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/pref_type.h"

struct sqlite3;
struct sqlite3_stmt;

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
  bool runDelete(sqlite3_stmt* stmt, std::string_view key, const char* what);
  void noteUnsaved();
  bool openFile(const std::filesystem::path& file, const PrefStoreOptions& options);
  void closeDb();

  Backing backing_;
  std::filesystem::path path_;
  Cache cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool warnedUnsaved_ = false;
};

}  // namespace pk
