#pragma once
// A file layer over SQLite's default one that makes writes fail on demand, standing in for a
// full disk or a failing device.
namespace pk::test {

class FaultyVfs {
 public:
  static constexpr const char* kName = "pk_faulty";
  // Registers the layer once (not as the default).
  static void install();
  // The next `okOps` writes (and syncs/truncates when `syncs`) succeed, every later one fails
  // with `code` (an SQLite result code such as SQLITE_FULL) until disarm().
  static void arm(int okOps, int code, bool syncs = true);
  static void disarm();
  // Operations that failed since the last arm().
  static int failures();
  // While armed, growing the shared-memory index fails too (a disk with no room for the -shm).
  static void setShmFaults(bool on);
  // A medium that can be read but not written (read-only directory or filesystem): files open
  // read-only, new files cannot be made. Independent of arm().
  static void setReadOnlyMedia(bool on);
};

}  // namespace pk::test
