#include "platform/store/store_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace pk::store_files {

namespace fs = std::filesystem;

int moveNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
  // The browser's in-memory file system has neither the flag nor hard links; the page runs one
  // thread, so nothing can create the target between the check and the rename.
  std::error_code ec;
  if (fs::exists(to, ec)) return EEXIST;
  fs::rename(from, to, ec);
  return ec ? ec.value() : 0;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  // The filesystem lacks the flag: a hard link fails on an existing target too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  return errno;
#endif
}

void syncPath(const fs::path& p, bool directory) {
  int fd = ::open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  // Appends to the file name itself; operator/ would start a new path component.
  p += suffix;
  return p;
}

}  // namespace pk::store_files
