/*
 * Forwards SQLite's file operations to the default VFS and injects errors on the way. A connection
 * opened under the registered name enters through vOpen, which puts a wrapper in front of the real
 * file; after that the methods in kMethods unwrap the file and pass the call down. While armed,
 * faults can hit writes, truncates, syncs and shared-memory mapping, and reads and locks keep
 * working. The switches are globals shared by all files opened through the layer, so a test has to
 * reset them when it is done.
 */
#include "tests/store/faulty_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace pk::test {
namespace {

// A countdown of good operations followed by lasting failure. The failure count survives disarm()
// so that a test can read it afterwards; arm() sets it back to zero.
struct State {
  bool armed = false;
  int remaining = 0;
  int code = SQLITE_IOERR;
  bool syncs = true;
  int failures = 0;
};
State state;
bool shmFaults = false;
bool readOnlyMedia = false;

sqlite3_vfs* real() { return static_cast<sqlite3_vfs*>(sqlite3_vfs_find(nullptr)); }

// `base` must stay the first member: SQLite holds only a sqlite3_file*, and in() casts that back
// to File. The real VFS's file object lies right behind this struct in the same allocation.
struct File {
  sqlite3_file base;
  sqlite3_file* inner;
};

// With two good operations allowed, the first two calls return false and the third and later ones
// return true. When `syncs` is off, calls made with isSync pass without using up the countdown.
bool shouldFail(bool isSync) {
  if (!state.armed || (isSync && !state.syncs)) return false;
  if (state.remaining > 0) {
    --state.remaining;
    return false;
  }
  ++state.failures;
  return true;
}

sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

int xClose(sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return in(f)->pMethods->xRead(in(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (shouldFail(false)) return state.code;
  return in(f)->pMethods->xWrite(in(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  // Truncates count as syncs here. An armed SQLITE_FULL is reported as a truncate I/O error, other
  // codes unchanged.
  if (shouldFail(true)) return state.code == SQLITE_FULL ? SQLITE_IOERR_TRUNCATE : state.code;
  return in(f)->pMethods->xTruncate(in(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  // Reports the fsync error whatever code was armed.
  if (shouldFail(true)) return SQLITE_IOERR_FSYNC;
  return in(f)->pMethods->xSync(in(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return in(f)->pMethods->xFileSize(in(f), s); }
int xLock(sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); }
int xUnlock(sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) {
  return in(f)->pMethods->xCheckReservedLock(in(f), r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
  return in(f)->pMethods->xFileControl(in(f), op, a);
}
int xSectorSize(sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return in(f)->pMethods->xDeviceCharacteristics(in(f));
}
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
  // Ignores the countdown: mapping fails from the first call while armed, even if writes still
  // have good operations left.
  if (shmFaults && state.armed) {
    ++state.failures;
    return SQLITE_IOERR_SHMSIZE;
  }
  return in(f)->pMethods->xShmMap(in(f), pg, sz, extend, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int flags) {
  return in(f)->pMethods->xShmLock(in(f), o, n, flags);
}
void xShmBarrier(sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return in(f)->pMethods->xShmUnmap(in(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return in(f)->pMethods->xFetch(in(f), o, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return in(f)->pMethods->xUnfetch(in(f), o, p);
}

// Version 3 tells SQLite that the shared-memory methods, which WAL mode uses, and the fetch
// methods are both present.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // real open has set its own.
  file->base.pMethods = nullptr;
  // Named files asked for with write access are opened read-only instead, and a missing one is
  // refused before the real VFS could create it. Temporary files have no name and are left alone.
  if (readOnlyMedia && name != nullptr && (flags & SQLITE_OPEN_READWRITE) != 0) {
    int exists = 0;
    real()->xAccess(real(), name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) return SQLITE_CANTOPEN;
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int rc = real()->xOpen(real(), name, file->inner, flags, outFlags);
  if (file->inner->pMethods != nullptr) file->base.pMethods = &kMethods;
  return rc;
}
int vDelete(sqlite3_vfs*, const char* n, int s) { return real()->xDelete(real(), n, s); }
int vAccess(sqlite3_vfs*, const char* n, int f, int* r) {
  int rc = real()->xAccess(real(), n, f, r);
  if (readOnlyMedia && f == SQLITE_ACCESS_READWRITE) *r = 0;
  return rc;
}
int vFullPathname(sqlite3_vfs*, const char* n, int sz, char* out) {
  return real()->xFullPathname(real(), n, sz, out);
}
void* vDlOpen(sqlite3_vfs*, const char* n) { return real()->xDlOpen(real(), n); }
void vDlError(sqlite3_vfs*, int n, char* m) { real()->xDlError(real(), n, m); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return real()->xDlSym(real(), h, s); }
void vDlClose(sqlite3_vfs*, void* h) { real()->xDlClose(real(), h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return real()->xRandomness(real(), n, out); }
int vSleep(sqlite3_vfs*, int us) { return real()->xSleep(real(), us); }
int vCurrentTime(sqlite3_vfs*, double* t) { return real()->xCurrentTime(real(), t); }
int vGetLastError(sqlite3_vfs*, int n, char* m) { return real()->xGetLastError(real(), n, m); }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
  return real()->xCurrentTimeInt64(real(), t);
}

}  // namespace

void FaultyVfs::install() {
  static bool done = false;
  if (done) return;
  done = true;
  static sqlite3_vfs vfs{};
  vfs.iVersion = 2;
  // SQLite allocates this many bytes for each file, so it must cover the wrapper and the real file
  // behind it.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
  vfs.mxPathname = real()->mxPathname;
  vfs.zName = kName;
  vfs.xOpen = vOpen;
  vfs.xDelete = vDelete;
  vfs.xAccess = vAccess;
  vfs.xFullPathname = vFullPathname;
  vfs.xDlOpen = vDlOpen;
  vfs.xDlError = vDlError;
  vfs.xDlSym = vDlSym;
  vfs.xDlClose = vDlClose;
  vfs.xRandomness = vRandomness;
  vfs.xSleep = vSleep;
  vfs.xCurrentTime = vCurrentTime;
  vfs.xGetLastError = vGetLastError;
  vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
  // The 0 leaves the default VFS in place. If this layer became the default, real() would find it
  // and each call would recurse into itself.
  sqlite3_vfs_register(&vfs, 0);
}

void FaultyVfs::arm(int okOps, int code, bool syncs) { state = State{true, okOps, code, syncs, 0}; }

void FaultyVfs::disarm() { state.armed = false; }

int FaultyVfs::failures() { return state.failures; }

void FaultyVfs::setShmFaults(bool on) { shmFaults = on; }

void FaultyVfs::setReadOnlyMedia(bool on) { readOnlyMedia = on; }

}  // namespace pk::test
