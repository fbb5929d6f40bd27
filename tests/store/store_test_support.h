/*
 * Gives each store test a private directory and ways to read, replace, list and check the files in
 * it. ScratchDir owns the directory for its lifetime and names the database file inside it; the
 * free functions work on plain paths and keep no state. A store should be closed before its file
 * is read or overwritten as bytes, since SQLite may still hold changes in side files.
 */
#pragma once
// Small helpers shared by the preference-store tests.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pk::test {

// A directory of its own per test, removed afterwards.
class ScratchDir {
 public:
  // The process id keeps test programs running at once apart, the counter keeps directories within
  // one program apart. Leftovers from an earlier process with the same id are cleared first.
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("pk_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // The error_code overload is used because an exception leaving a destructor would end the
  // program.
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file() const { return path_ / "prefs.db"; }

 private:
  std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// True for "prefs.db-wal", false for a bare "-wal". The size test also keeps the subtraction from
// wrapping below zero.
inline bool isSideFile(const std::string& name) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
      return true;
    }
  }
  return false;
}

// Names in `dir` starting with `prefix`, sorted; a database's -wal/-shm/-journal files are left
// out so each kept-aside store counts once.
inline std::vector<std::string> filesStartingWith(const std::filesystem::path& dir,
                                                  const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && !isSideFile(name)) out.push_back(name);
  }
  // directory_iterator gives no set order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// "ok" when SQLite finds the file sound, otherwise its complaint.
inline std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Without the CREATE flag a missing file stays an error; otherwise SQLite would make an empty
  // database and call it "ok".
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
      // Only the first row is read: a sound database gives the single row "ok", a damaged one its
      // first complaint.
      int rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        // Copied into `result` here, because the text belongs to the statement and is gone after
        // finalize.
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      } else {
        result = sqlite3_errmsg(db);
      }
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  // Needed after a failed open too, since SQLite usually hands back a handle even then; closing
  // null does nothing.
  sqlite3_close_v2(db);
  return result;
}

}  // namespace pk::test
