/*
 * Reads, replaces and deletes whole files through POSIX calls, reporting failure as a false result
 * with a message in the caller's string. Replacement writes a hidden sibling file and renames it
 * over the target. The name pattern of that sibling is shared knowledge: the cleanup pass
 * recognises leftovers by it, so the template and the name check must change together.
 */
#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"

namespace pk::FileIO {
namespace {

// Reads errno, so it has to run before any other call, such as close, can overwrite the failure's
// cause.
std::string describe(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A write may accept fewer bytes than offered: if 4 of 10 are taken, the next round offers the
// remaining 6. On failure errno is left for the caller's message.
bool writeEverything(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool readAll(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
  out.clear();
  // Non-blocking open: a FIFO in a file's place would otherwise wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return error = describe("cannot open", path), false;
  struct stat st {};
  // Checking the open descriptor rather than the path ensures the file tested is the one read
  // below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file: " + path;
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    error = "file too large: " + path;
    ::close(fd);
    return false;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = describe("cannot read", path);
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    // With a limit of 100 and 90 bytes held, a further 20 fails, while exactly 100 in total
    // passes.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while we read it
      error = "file too large: " + path;
      ::close(fd);
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool replaceAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return error = "not a regular file: " + path, false;
  const std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  // A bare name such as "a.json" has no parent; the temporary file must share the target's
  // directory because rename cannot cross file systems.
  if (dir.empty()) dir = ".";
  // mkstemp overwrites the six X's in place, so this string then holds the real name, such as
  // ".a.json.AbC123".
  std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return error = describe("cannot create a temporary file beside", path), false;
  bool ok = writeEverything(fd, bytes);
  if (!ok) error = describe("cannot write", temp);
  // Flushed before the rename, or a crash could leave the new name on data that never reached the
  // disk. Each later step needs ok, so the first error is the one reported.
  if (ok && ::fsync(fd) != 0) ok = false, error = describe("cannot flush", temp);
  if (::close(fd) != 0 && ok) ok = false, error = describe("cannot close", temp);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
    ok = false, error = describe("cannot rename onto", path);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is only durable once the directory is flushed.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    if (::fsync(dfd) != 0) {
      error = describe("cannot flush the directory of", path);
      ::close(dfd);
      return false;
    }
    ::close(dfd);
  }
  return true;
}

bool isReplaceTemporaryName(std::string_view name) {
  // "." + at least one character of the target's name + "." + mkstemp's six characters.
  constexpr std::size_t kSuffix = 7;
  // The shortest match has nine characters: in ".a.AbC123" the second dot sits at index 2, which
  // is 9 - 7.
  if (name.size() < 2 + kSuffix || name[0] != '.' || name[name.size() - kSuffix] != '.')
    return false;
  for (char c : name.substr(name.size() - kSuffix + 1)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

int removeDeadWritersTemporaries(const std::string& dir) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isReplaceTemporaryName(name)) continue;
    std::error_code typeEc;
    // is_regular_file follows links, so links need their own test; an entry whose type cannot be
    // read is skipped.
    if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
    std::string error;
    if (remove(it->path().string(), error)) {
      ++removed;
      Log::warning("files: removed " + it->path().string() + ", left by a writer that was stopped");
    } else {
      Log::warning("files: could not remove the leftover " + error);
    }
  }
  return removed;
}

// Only the name is unlinked; an already missing file succeeds and leaves the error string
// untouched.
bool remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = describe("cannot delete", path);
  return false;
}

// Follows symbolic links; a directory, or a path that cannot be examined, gives false.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace pk::FileIO
