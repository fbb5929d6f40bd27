/*
 * Makes, moves and drops an exclusive flock on a file inside the data directory. acquire() starts
 * from Unavailable and changes to Held or Busy as the system calls answer, so an early return
 * already carries the right state. Only a Held lock owns a descriptor, which release() closes.
 */
#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/printable_text.h"

namespace pk {

namespace fs = std::filesystem;

DataDirLock::~DataDirLock() { release(); }

// The source is left with descriptor -1 and state None, so its destructor cannot close the
// descriptor that now belongs here.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::None)),
      message_(std::move(other.message_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is dropped first, or its descriptor would leak.
    release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::None);
    message_ = std::move(other.message_);
  }
  return *this;
}

void DataDirLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
  state_ = State::None;
}

DataDirLock DataDirLock::acquire(const fs::path& dataDir) {
  DataDirLock lock;
  lock.state_ = State::Unavailable;
  if (dataDir.empty()) return lock;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path file = dataDir / kFileName;
  // Close-on-exec: a program the game starts (a link opener) must not inherit the lock.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // flock() needs no write access, so an existing file that is only readable can still be locked.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    const int err = errno;
    // Silent when the directory itself is unusable: the store says so once.
    if (fs::is_directory(dataDir, ec)) {
      Log::warning("cannot lock the data directory " + printableText(dataDir.string()) + " (" +
                   std::strerror(err) + "); a second game on it would go unnoticed");
    }
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since close() may change errno.
    const int err = errno;
    ::close(fd);
    // EWOULDBLOCK means that another open of the file holds the lock, even one within this
    // process.
    if (err == EWOULDBLOCK) {
      lock.state_ = State::Busy;
      lock.message_ = "another game is already running on the data directory " +
                      printableText(dataDir.string()) +
                      " (only one may use it at a time; close the other one first)";
    } else {
      Log::warning("cannot lock the data directory " + printableText(dataDir.string()) + " (" +
                   std::strerror(err) + "); a second game on it would go unnoticed");
    }
    return lock;
  }
  lock.fd_ = fd;
  lock.state_ = State::Held;
  return lock;
}

}  // namespace pk
