/*
 * Answers reads from the in-memory cache and sends each change through a prepared SQLite statement
 * before the cache is touched. Getters go through findTyped, which checks the stored type. Setters
 * meet in write, which refuses, persists, records the old value for undo and then updates the
 * cache; the deletes keep the same order through runDelete. A statement that fails inside a
 * transaction calls failTransaction, and while txFailed_ is set refuseWrite turns further writes
 * away. The statements are used with the File backing alone, so the memory backings skip straight
 * to the cache.
 */
#include "platform/store/pref_store.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/store/pref_key_text.h"
#include "platform/store/sqlite_library.h"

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

// Relies on the order of the alternatives in Value: 0 is int, 1 float, 2 string. persist stores
// the result in the type column, so reordering the variant would mislabel rows.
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

}  // namespace

PrefStore::PrefStore(Backing backing) : backing_(backing) {}

PrefStore::~PrefStore() { closeDb(); }

// SQLite wants prepared statements finalized before their connection closes, hence the order. It
// also runs after a failed open, when perhaps just some of the statements were prepared.
void PrefStore::closeDb() {
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.close();
}

std::unique_ptr<PrefStore> PrefStore::inMemory() {
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<PrefStore>(new PrefStore(Backing::Memory));
}

// The pointer aims into the cache and dies when that key is erased or the cache is cleared.
// KeyHash is transparent, so the lookup builds no temporary string.
const PrefStore::Value* PrefStore::find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

// Types are never converted: a key holding the int 3 read through getFloat gives the caller's
// default, not 3.0.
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

// Writes this store cannot take at all: one error each, nothing changed.
bool PrefStore::refuseWrite(std::string_view what) {
  if (backing_ == Backing::ReadOnly) {
    Log::error("Preferences: could not save " + std::string(what) + ": the store is read-only (" +
               readOnlyReason_ + ")");
    return true;
  }
  // A transaction is all or nothing, so a write that follows a failed one must not be taken: it
  // could be kept without the writes before it.
  if (txFailed_) {
    Log::error("Preferences: could not save " + std::string(what) +
               ": an earlier write of the same transaction failed");
    return true;
  }
  return false;
}

// Needs prepared statements, and sizes that fit an int, which write checks first.
bool PrefStore::persist(std::string_view key, const Value& value) {
  sqlite3_stmt* s = upsert_.get();
  sqlite().reset(s);
  // SQLITE_STATIC makes SQLite keep the pointer without copying; key and value outlive the step,
  // and the bindings are cleared before returning.
  sqlite().bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite().bind_int(s, 2, static_cast<int>(typeOfValue(value)));
  switch (value.index()) {
    case 0:
      sqlite().bind_int(s, 3, std::get<0>(value));
      break;
    case 1: {
      float f = std::get<1>(value);
      // loadRows turns a NULL of float type back into NaN, so the value survives a restart.
      if (std::isnan(f)) {
        sqlite().bind_null(s, 3);
      } else {
        sqlite().bind_double(s, 3, static_cast<double>(f));
      }
      break;
    }
    default: {
      const std::string& str = std::get<2>(value);
      sqlite().bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
      break;
    }
  }
  int rc = sqlite().step(s);
  sqlite().reset(s);
  sqlite().clear_bindings(s);
  if (rc == SQLITE_DONE) return true;
  Log::error("Preferences: could not save " + quoteKey(key) + ": " + db_.error(rc));
  if (txDepth_ > 0) {
    failTransaction();
  } else if (sqlite().get_autocommit(db_.get()) == 0) {
    db_.exec("ROLLBACK");
  }
  return false;
}

bool PrefStore::write(std::string_view key, Value value) {
  // SQLite's bind calls take the length as an int, so a longer size would be mangled by the casts
  // in persist.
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
  // Must come before the assignment: it gets just the key, so the old value has to be still in the
  // cache.
  remember(key);
  // Assigning in place: rewriting a known key (the usual case) allocates no new key.
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
  return saved;
}

bool PrefStore::runDelete(sqlite3_stmt* stmt, std::string_view key, const std::string& what) {
  sqlite().reset(stmt);
  // The delete-all statement has no parameter, so a key is bound for the single delete alone.
  // Deleting an absent key still ends in SQLITE_DONE and counts as success.
  if (stmt == delete_.get()) {
    sqlite().bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  int rc = sqlite().step(stmt);
  sqlite().reset(stmt);
  sqlite().clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  Log::error("Preferences: could not delete " + what + ": " + db_.error(rc));
  if (txDepth_ > 0) {
    failTransaction();
  } else if (sqlite().get_autocommit(db_.get()) == 0) {
    db_.exec("ROLLBACK");
  }
  return false;
}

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
    // Saves each entry before the clear. A key already written in this transaction gets a newer
    // entry behind its first, so the oldest-first order of undo_ matters.
    for (const auto& [key, value] : cache_) undo_.emplace_back(key, value);
  }
  cache_.clear();
  // The keys are gone for this run, but nothing was saved, so the caller hears false.
  if (backing_ == Backing::MemoryFallback) return false;
  return true;
}

}  // namespace pk
