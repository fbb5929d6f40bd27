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
bool replaceAtomically(const std::string& path, std::string_view bytes, std::string& error);
// True when the file is gone afterwards (it did not exist, or it was deleted).
bool remove(const std::string& path, std::string& error);
bool exists(const std::string& path);

}  // namespace FileIO

}  // namespace pk
