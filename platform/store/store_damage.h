#pragma once
// Telling a damaged store file at open, and keeping it aside: a damaged file is moved (with its
// side files) to `prefs.db.corrupt-<time>` and never overwritten or deleted.
#include <filesystem>
#include <optional>
#include <string>

namespace pk {

// What can be told from the file's bytes before SQLite sees it. Empty = looks like a database;
// otherwise why it is damaged ("empty", "truncated", ...).
std::optional<std::string> inspectStoreHeader(const std::filesystem::path& file);

// Moves `file` and its -wal/-shm/-journal aside under a free `.corrupt-<time>` name and logs one
// error line naming `reason` (shown printable). False (with an error logged) when it could not.
bool quarantineStore(const std::filesystem::path& file, const std::string& reason);

// A store file that is not a regular file (a FIFO, a device, a directory) would block or break
// SQLite's open, so it is moved aside before anything opens it, with one error line. The main file
// goes with its side files, as a damaged store; a side file alone is moved on its own and the
// store's own file stays in use. False (with an error logged) when something could not be moved.
bool keepAsideIrregularFiles(const std::filesystem::path& file);

}  // namespace pk
