#pragma once
// The one table a preference file holds, and the check that a file holds exactly it: a file
// with anything else (a column renamed by a flipped byte, someone else's `prefs` table, other
// tables) is not ours and is treated as damaged, never written to.
#include <string>

struct sqlite3;

namespace pk {

extern const char* const kPrefsTableSql;

struct SchemaCheck {
  enum class Verdict {
    Sound,    // the prefs table as this store makes it, and nothing else
    Empty,    // a database with no tables yet: the table may be created
    Foreign,  // other contents: `detail` says what
    Error,    // SQLite failed while looking: `rc` says how
  };
  Verdict verdict = Verdict::Error;
  std::string detail;
  int rc = 0;
};

// Reads only: changes nothing in the file.
SchemaCheck checkSchema(sqlite3* db);

}  // namespace pk
