#pragma once
// File operations the store does itself, around SQLite: moves that never replace a file,
// syncs that make a rename last, and the names of a database's side files.
#include <filesystem>
#include <string>

namespace pk::store_files {

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// rename() that refuses to replace an existing target. Returns 0 or an errno value.
int moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// fsync of a file or a directory; failures are ignored (the caller has nothing better to do).
void syncPath(const std::filesystem::path& p, bool directory);

// `file` with `suffix` appended to its last component.
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix);

}  // namespace pk::store_files
