/*
 * Settles where the player's settings.json lives by looking at both places before changing either.
 * With nothing at the new place the file is renamed, or copied and removed across filesystems;
 * with a file already there the two are compared, and the old one is removed or set aside.
 * Directories are synced after these steps, and a result other than Failed is returned only once
 * the old name is gone or was not there to begin with.
 */
#include "app/settings_move.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/files/file_io.h"

namespace pk {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFile = "settings.json";

// A rename is durable only once its directory is on disk.
void syncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The return value tells whether both files could be read, and the answer itself goes to same.
// Kept apart because an unreadable file must not pass for a different one and be set aside.
bool sameBytes(const fs::path& a, const fs::path& b, bool& same) {
  std::string x, y, error;
  if (!FileIO::readAll(a.string(), x, error) || !FileIO::readAll(b.string(), y, error)) {
    Log::error("settings: cannot compare " + a.string() + " with " + b.string() + ": " + error);
    return false;
  }
  same = x == y;
  return true;
}

// Call only when the new place already holds the same bytes; on success the caller's result is
// handed back.
SettingsMove removeOld(const fs::path& from, SettingsMove result) {
  std::string error;
  if (!FileIO::remove(from.string(), error)) {
    Log::error("settings: cannot remove the old " + from.string() + ": " + error);
    return SettingsMove::Failed;
  }
  syncDirectory(from.parent_path());
  return result;
}

}  // namespace

SettingsMove moveOldSettings(const fs::path& dataDir, const fs::path& configDir) {
  std::error_code ec;
  // Without this test a single shared directory would compare the file with itself, find it equal
  // and remove the only copy. Comparing the paths as well covers a directory that does not exist
  // yet, where equivalent() cannot answer.
  if (fs::equivalent(dataDir, configDir, ec) || dataDir == configDir)
    return SettingsMove::NothingToMove;
  const fs::path from = dataDir / kFile;
  const fs::path to = configDir / kFile;
  // symlink_status does not follow links, so a link, even a dangling one, counts as present and is
  // then refused as not regular.
  const fs::file_status fromStatus = fs::symlink_status(from, ec);
  if (!fs::exists(fromStatus)) return SettingsMove::NothingToMove;
  if (!fs::is_regular_file(fromStatus)) {
    Log::error("settings: " + from.string() + " is not a regular file; left where it is");
    return SettingsMove::Failed;
  }

  // Must come before the rename below, which would silently replace a file already at the new
  // place.
  if (fs::exists(fs::symlink_status(to, ec))) {
    bool same = false;
    if (!fs::is_regular_file(fs::symlink_status(to, ec))) {
      Log::error("settings: " + to.string() + " is not a regular file; " + from.string() +
                 " left where it is");
      return SettingsMove::Failed;
    }
    if (!sameBytes(from, to, same)) return SettingsMove::Failed;
    if (same) return removeOld(from, SettingsMove::OldCopyRemoved);
    const fs::path aside = dataDir / "settings.json.unmoved";
    fs::rename(from, aside, ec);
    if (ec) {
      Log::error("settings: cannot rename " + from.string() + " to " + aside.string() + ": " +
                 ec.message());
      return SettingsMove::Failed;
    }
    syncDirectory(dataDir);
    Log::warning("settings: " + to.string() + " is used; the different old " + from.string() +
                 " was kept as " + aside.string());
    return SettingsMove::KeptAside;
  }

  fs::create_directories(configDir, ec);
  if (ec) {
    Log::error("settings: cannot make " + configDir.string() + ": " + ec.message() + "; " +
               from.string() + " stays in use");
    return SettingsMove::Failed;
  }
  fs::rename(from, to, ec);
  if (!ec) {
    // The new directory goes first, so the new name is on disk before the removal of the old one
    // is forced out.
    syncDirectory(configDir);
    syncDirectory(dataDir);
    Log::info("settings: moved " + from.string() + " to " + to.string());
    return SettingsMove::Moved;
  }
  // Only a move between filesystems is worth a copy; any other error is reported and the old file
  // stays.
  if (ec != std::errc::cross_device_link) {
    Log::error("settings: cannot move " + from.string() + " to " + to.string() + ": " +
               ec.message());
    return SettingsMove::Failed;
  }
  std::string bytes, error;
  if (!FileIO::readAll(from.string(), bytes, error) ||
      !FileIO::replaceAtomically(to.string(), bytes, error)) {
    Log::error("settings: cannot copy " + from.string() + " to " + to.string() + ": " + error);
    return SettingsMove::Failed;
  }
  // A failed removal leaves two equal copies, which a later start settles through the comparison
  // above.
  if (removeOld(from, SettingsMove::Moved) == SettingsMove::Failed) return SettingsMove::Failed;
  Log::info("settings: moved " + from.string() + " to " + to.string());
  return SettingsMove::Moved;
}

}  // namespace pk
