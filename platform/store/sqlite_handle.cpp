/*
 * Each wrapper frees the handle it holds before taking another, and a move empties its source, so
 * two wrappers never free the same one; result codes go back to the caller unhandled.
 */
#include "platform/store/sqlite_handle.h"

#include <sqlite3.h>

#include "platform/store/sqlite_library.h"

namespace pk {

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
  if (this != &other) {
    close();
    db_ = other.release();
  }
  return *this;
}

int SqliteDb::open(const char* filename, int flags, const std::string& vfs, int busyTimeoutMs) {
  close();
  int rc = sqlite().open_v2(filename, &db_, flags, vfs.empty() ? nullptr : vfs.c_str());
  // A failed open usually still leaves a handle in db_, so error(rc) can read its message until
  // close() frees it.
  if (rc == SQLITE_OK) {
    sqlite().extended_result_codes(db_, 1);
    sqlite().busy_timeout(db_, busyTimeoutMs);
  }
  return rc;
}

void SqliteDb::close() {
  // close_v2 puts off the real close while statements are unfinalized, so a statement may outlive
  // this wrapper.
  if (db_ != nullptr) sqlite().close_v2(db_);
  db_ = nullptr;
}

sqlite3* SqliteDb::release() {
  sqlite3* db = db_;
  db_ = nullptr;
  return db;
}

int SqliteDb::exec(const char* sql) const {
  return sqlite().exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDb::error(int rc) const {
  std::string s = db_ != nullptr ? sqlite().errmsg(db_) : sqlite().errstr(rc);
  s += " (code " + std::to_string(rc) + ")";
  return s;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    reset();
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

int SqliteStatement::prepare(sqlite3* db, const char* sql, unsigned flags) {
  reset();
  return sqlite().prepare_v3(db, sql, -1, flags, &stmt_, nullptr);
}

void SqliteStatement::reset() {
  sqlite().finalize(stmt_);
  stmt_ = nullptr;
}

bool isCorruptionCode(int rc) {
  // Extended codes keep the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace pk
