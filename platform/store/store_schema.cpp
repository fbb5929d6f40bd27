/*
 * Decides whether an open SQLite database holds exactly the preference table. checkSchema walks
 * the schema's objects first, then compares the table's columns in order with kColumns, and the
 * first mismatch ends the check as Foreign. A failing prepare or step gives Error with SQLite's
 * code instead.
 */
#include "platform/store/store_schema.h"

#include <sqlite3.h>

#include <string_view>

#include "platform/store/sqlite_handle.h"
#include "platform/store/sqlite_library.h"

namespace pk {

// kColumns mirrors this declaration: change one without the other and checkSchema reports newly
// made tables as Foreign.
const char* const kPrefsTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";

namespace {

struct Column {
  std::string_view name;
  std::string_view type;
  int notNull;
  // Position in the primary key counted from 1, or 0 for a column outside it.
  int pk;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};

// The length is asked after column_text, so it measures the UTF-8 form just fetched; NULL becomes
// an empty string.
std::string text(sqlite3_stmt* s, int col) {
  const unsigned char* t = sqlite().column_text(s, col);
  return t == nullptr ? std::string()
                      : std::string(reinterpret_cast<const char*>(t),
                                    static_cast<std::size_t>(sqlite().column_bytes(s, col)));
}

SchemaCheck failed(int rc) {
  SchemaCheck out;
  out.verdict = SchemaCheck::Verdict::Error;
  out.rc = rc;
  return out;
}

SchemaCheck foreign(std::string detail) {
  SchemaCheck out;
  out.verdict = SchemaCheck::Verdict::Foreign;
  out.detail = std::move(detail);
  return out;
}

}  // namespace

SchemaCheck checkSchema(sqlite3* db) {
  SqliteStatement objects;
  int rc = objects.prepare(db, "SELECT type, name FROM sqlite_schema");
  if (rc != SQLITE_OK) return failed(rc);
  int count = 0;
  bool table = false;
  while ((rc = sqlite().step(objects.get())) == SQLITE_ROW) {
    ++count;
    const std::string type = text(objects.get(), 0);
    const std::string name = text(objects.get(), 1);
    // SQLite itself adds sqlite_autoindex_prefs_1 for the TEXT primary key, so a sound file gives
    // two rows here.
    if (type == "table" && name == "prefs") {
      table = true;
    } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
      return foreign("holds " + type + " \"" + name + "\", not a preference database");
    }
  }
  if (rc != SQLITE_DONE) return failed(rc);
  if (count == 0) return SchemaCheck{SchemaCheck::Verdict::Empty, {}, 0};
  if (!table) return foreign("has no prefs table");

  SqliteStatement columns;
  rc = columns.prepare(db, "PRAGMA table_info(prefs)");
  if (rc != SQLITE_OK) return failed(rc);
  std::size_t n = 0;
  while ((rc = sqlite().step(columns.get())) == SQLITE_ROW) {
    const std::string name = text(columns.get(), 1);
    const std::string type = text(columns.get(), 2);
    const int notNull = sqlite().column_int(columns.get(), 3);
    const int pk = sqlite().column_int(columns.get(), 5);
    // Tested before kColumns is indexed, since a fourth row would read past its end.
    if (n >= std::size(kColumns)) return foreign("has an extra column \"" + name + "\"");
    const Column& want = kColumns[n++];
    if (name != want.name || type != want.type || notNull != want.notNull || pk != want.pk) {
      return foreign("has column \"" + name + "\" " + type + " where \"" + std::string(want.name) +
                     "\" was expected");
    }
  }
  if (rc != SQLITE_DONE) return failed(rc);
  // Catches a table that matched so far but stopped early, such as one with only key and type.
  if (n != std::size(kColumns)) return foreign("lacks columns of the prefs table");
  return SchemaCheck{SchemaCheck::Verdict::Sound, {}, 0};
}

}  // namespace pk
