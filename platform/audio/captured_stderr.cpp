/*
 * Points file descriptor 2 at an in-memory file, then restores it and sorts what was written into
 * the game's log lines and the rest. The constructor starts the capture and release ends it, at
 * the latest from the destructor. If the capture cannot be set up, both descriptors stay -1 and
 * release returns an empty string.
 */
#include "platform/audio/captured_stderr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace pk {
namespace {

// What is read back of the capture; the library's noise is short, a runaway one is cut.
constexpr std::size_t kMaxCaptured = 64 * 1024;

bool isOwnLogLine(std::string_view line) {
  for (std::string_view level : {"INFO: ", "WARNING: ", "ERROR: "})
    if (line.substr(0, level.size()) == level) return true;
  return false;
}

}  // namespace

CapturedStderr::CapturedStderr() {
  std::fflush(stderr);
  capture_ = ::memfd_create("captured-stderr", MFD_CLOEXEC);
  if (capture_ < 0) return;
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(capture_);
    saved_ = capture_ = -1;
  }
}

CapturedStderr::~CapturedStderr() { release(); }

std::string CapturedStderr::release() {
  if (capture_ < 0) return {};
  // Text still buffered must reach the capture before descriptor 2 is switched back.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::string text(kMaxCaptured, '\0');
  // Reads from offset 0, since the writes left the file position at the end.
  const ssize_t n = ::pread(capture_, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  ::close(capture_);
  saved_ = capture_ = -1;
  std::string others;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (isOwnLogLine(line)) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    } else {
      others.append(line).push_back('\n');
    }
    start = end + 1;
  }
  return others;
}

}  // namespace pk
