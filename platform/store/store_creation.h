#pragma once
// Making a new preference file. It is built under `prefs.db.new-<pid>` and linked into place
// only once it holds its schema, so a crash never leaves an empty prefs.db (which open treats
// as damage); what such a crash does leave is cleaned up by the next start.
#include <filesystem>
#include <string>

namespace pk {

struct PrefStoreOptions;

// True when `file` exists afterwards (made here, or by another process first).
bool createFreshStore(const std::filesystem::path& file, const PrefStoreOptions& options);

// Removes `<file>.new-<pid>` and its side files left by processes that are no longer alive.
// Files of a live process (it may be creating the store right now) and this process's own are
// left alone.
void removeStaleCreationFiles(const std::filesystem::path& file);

}  // namespace pk
