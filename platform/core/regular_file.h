#pragma once
// Whole-file reads of data the game loads (settings, scenes, build lists). Only a regular file
// is read: a directory, a FIFO or a device is bad data, reported as such, and never blocks the
// game (the file is opened without waiting for a writer, then checked on the open descriptor).
#include <cstddef>
#include <filesystem>
#include <string>

namespace pk {

enum class FileReadResult {
  Read,        // `out` holds the whole file
  Missing,     // nothing at that path
  NotRegular,  // a directory, FIFO, socket or device
  TooLarge,    // more than the caller's byte cap
  Failed,      // could not be opened or read (permissions, I/O error)
};

// Reads `file` into `out`. On anything but Read, `error` says what was wrong in a phrase that
// follows the path ("is a directory, not a file") and `out` is left empty.
FileReadResult readRegularFile(const std::filesystem::path& file, std::string& out,
                               std::string& error, std::size_t maxBytes = 64u << 20);

}  // namespace pk
