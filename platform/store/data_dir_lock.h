#pragma once
// One game process per data directory: an exclusive lock (flock) on `<dataDir>/parkour.lock`,
// held for the life of this object. The system drops it when the process ends, however it
// ends, so a crash never leaves the directory locked. Two game processes on one store would
// each keep their own cache and overwrite each other's progress.
#include <filesystem>
#include <string>

namespace pk {

class DataDirLock {
 public:
  enum class State {
    None,         // not tried
    Held,         // this process owns the directory
    Busy,         // another process holds it: this one must not run on it
    Unavailable,  // no lock could be made (unusable or read-only directory); the store copes
  };

  static constexpr const char* kFileName = "parkour.lock";

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Never blocks. Creates the directory if needed. Busy comes with a message for the player.
  static DataDirLock acquire(const std::filesystem::path& dataDir);

  State state() const { return state_; }
  const std::string& message() const { return message_; }

 private:
  void release();

  int fd_ = -1;
  State state_ = State::None;
  std::string message_;
};

}  // namespace pk
