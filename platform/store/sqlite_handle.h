#pragma once
// Owning wrappers for an SQLite connection and a prepared statement: closed or finalized when
// they go out of scope, so no failure path of the store leaks one or leaves a file open.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace pk {

class SqliteDb {
 public:
  SqliteDb() = default;
  ~SqliteDb() { close(); }
  SqliteDb(SqliteDb&& other) noexcept : db_(other.release()) {}
  SqliteDb& operator=(SqliteDb&& other) noexcept;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // sqlite3_open_v2 with extended result codes and the busy timeout set; returns its code.
  // `vfs` empty = the default file layer.
  int open(const char* filename, int flags, const std::string& vfs, int busyTimeoutMs);
  void close();
  sqlite3* release();

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }

  int exec(const char* sql) const;
  // The connection's last message with the code, e.g. "disk I/O error (code 778)".
  std::string error(int rc) const;

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement() { reset(); }
  SqliteStatement(SqliteStatement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // sqlite3_prepare_v3 into this statement (finalizing any held one); returns its code.
  int prepare(sqlite3* db, const char* sql, unsigned flags = 0);
  void reset();

  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Whether a result code says the file is not a sound database (rather than the disk failing).
bool isCorruptionCode(int rc);

}  // namespace pk
