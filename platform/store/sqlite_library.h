#pragma once
// SQLite, opened at run time when the preference store first opens its file: the command line
// (--help, --version) never maps it. The header gives the types and signatures; the browser
// build links SQLite and fills the same table from it.
#include <sqlite3.h>

#include <string>

// The functions the store calls, each as sqlite3_<name>.
#define PK_SQLITE_FUNCTIONS(X) \
  X(open_v2)                   \
  X(close_v2)                  \
  X(extended_result_codes)     \
  X(busy_timeout)              \
  X(exec)                      \
  X(errmsg)                    \
  X(errstr)                    \
  X(db_config)                 \
  X(db_readonly)               \
  X(get_autocommit)            \
  X(prepare_v3)                \
  X(finalize)                  \
  X(reset)                     \
  X(step)                      \
  X(clear_bindings)            \
  X(bind_text)                 \
  X(bind_int)                  \
  X(bind_double)               \
  X(bind_null)                 \
  X(column_type)               \
  X(column_int)                \
  X(column_int64)              \
  X(column_double)             \
  X(column_text)               \
  X(column_bytes)

namespace pk {

struct SqliteLibrary {
#define PK_SQLITE_MEMBER(name) decltype(&::sqlite3_##name) name;
  PK_SQLITE_FUNCTIONS(PK_SQLITE_MEMBER)
#undef PK_SQLITE_MEMBER

  // The library, opened on the first call and kept for the process. Null, with `error` saying
  // why, when it is missing or lacks a function.
  static const SqliteLibrary* open(std::string& error);
};

// The opened library, for code that runs on an open database: the store opens one only once
// SqliteLibrary::open succeeded.
const SqliteLibrary& sqlite();

}  // namespace pk
