#pragma once
// Whole-file operations on the data directory's files. Replacing is atomic: the bytes go to a
// temporary file in the same directory, are flushed to disk, renamed over the old file, and the
// directory is flushed, so a crash at any moment leaves the old file or the new one, never a mix.
#include <cstddef>
#include <string>
#include <string_view>

namespace pk {

namespace FileIO {

// Reads every byte; false with `error` set when the file cannot be read or is larger than
// `maxBytes`.
bool readAll(const std::string& path, std::string& out, std::string& error,
             std::size_t maxBytes = std::size_t(64) << 20);
// Refuses a target that exists but is not a regular file (a device, a FIFO, a directory): a
// rename would put a plain file in its place.
bool replaceAtomically(const std::string& path, std::string_view bytes, std::string& error);
// Deletes the temporary files (".NAME.XXXXXX") that writers killed mid-replace left in `dir`, one
// warning each; returns how many went. Only safe while no other process writes there, which the
// data directory's lock guarantees.
int removeDeadWritersTemporaries(const std::string& dir);
// True for a name replaceAtomically gives its temporary files.
bool isReplaceTemporaryName(std::string_view fileName);
// True when the file is gone afterwards (it did not exist, or it was deleted).
bool remove(const std::string& path, std::string& error);
bool exists(const std::string& path);

}  // namespace FileIO

}  // namespace pk
