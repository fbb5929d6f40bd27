/*
 * Fills one table of SQLite function pointers per process, from linked addresses in the browser
 * build and by name lookup elsewhere; open() reports how that went, and must have succeeded before
 * sqlite() is used, which returns the table without checking.
 */
#include "platform/store/sqlite_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <type_traits>

namespace pk {
namespace {

struct Opened {
  SqliteLibrary api{};
  bool ok = false;
  std::string error;
};

#ifdef __EMSCRIPTEN__
// The page links SQLite: the table holds its functions' own addresses.
Opened load() {
  Opened o;
#define PK_SQLITE_LINKED(name) o.api.name = &::sqlite3_##name;
  PK_SQLITE_FUNCTIONS(PK_SQLITE_LINKED)
#undef PK_SQLITE_LINKED
  o.ok = true;
  return o;
}
#else
constexpr const char* kLibraryName = "libsqlite3.so.0";

Opened load() {
  Opened o;
  void* lib = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = ::dlerror();
    o.error = std::string("cannot load the SQLite library ") + kLibraryName + ": " +
              (why ? why : "not found");
    return o;
  }
  auto sym = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(::dlsym(lib, name));
    // The first missing function is the one named; the lookups still run through the whole list.
    if (!fn && o.error.empty())
      o.error = std::string("the SQLite library ") + kLibraryName + " lacks " + name;
  };
#define PK_SQLITE_FIND(name) sym(o.api.name, "sqlite3_" #name);
  PK_SQLITE_FUNCTIONS(PK_SQLITE_FIND)
#undef PK_SQLITE_FIND
  o.ok = o.error.empty();
  // On success the library stays loaded, because the table points into it.
  if (!o.ok) ::dlclose(lib);
  return o;
}
#endif

const Opened& opened() {
  // A failed load is kept too: later calls get the same error without another attempt.
  static const Opened o = load();
  return o;
}

}  // namespace

const SqliteLibrary* SqliteLibrary::open(std::string& error) {
  const Opened& o = opened();
  if (!o.ok) error = o.error;
  return o.ok ? &o.api : nullptr;
}

const SqliteLibrary& sqlite() { return opened().api; }

}  // namespace pk
