/*
 * Opens the path once and makes every later check and read on that descriptor, so replacing the
 * path meanwhile cannot swap in another file. The type is tested first, then the reported size,
 * then the bytes are read in blocks until end of file. Descriptor closes on whichever return is
 * taken.
 */
#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pk {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  return "is not a regular file";
}

}  // namespace

FileReadResult readRegularFile(const std::filesystem::path& file, std::string& out,
                               std::string& error, std::size_t maxBytes) {
  out.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
  Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (d.fd < 0) {
    // Saved at once, because the string work below may change errno. ENOTDIR means a parent in the
    // path is not a directory, so it counts as missing too.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      error = "does not exist";
      return FileReadResult::Missing;
    }
    error = std::string("cannot be opened (") + std::strerror(err) + ")";
    return FileReadResult::Failed;
  }
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) {
    error = std::string("cannot be inspected (") + std::strerror(errno) + ")";
    return FileReadResult::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = kindOf(st.st_mode);
    return FileReadResult::NotRegular;
  }
  // Tested before the reserve, so an oversized file costs no allocation. A size equal to the cap
  // passes: with maxBytes 10, 10 bytes load and 11 are refused.
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return FileReadResult::TooLarge;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(d.fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before any data came, so it is simply repeated.
      if (errno == EINTR) continue;
      error = std::string("cannot be read (") + std::strerror(errno) + ")";
      out.clear();
      return FileReadResult::Failed;
    }
    if (n == 0) break;
    // The file may grow while it is read; the cap still holds.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = "is larger than " + std::to_string(maxBytes) + " bytes";
      out.clear();
      return FileReadResult::TooLarge;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return FileReadResult::Read;
}

}  // namespace pk
