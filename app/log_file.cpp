/*
 * Turns the kept logs over, creates a new one and lends its stream to Log while keeping ownership.
 * The path and stream are handed on only once both opening steps succeed, so a failed open()
 * leaves the destructor nothing to undo.
 */
#include "app/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace pk {
namespace fs = std::filesystem;

namespace {
constexpr int kKeptRuns = 3;  // this run's log and the two before it
}

LogFile::~LogFile() {
  if (!file_) return;
  // Detached before closing, so that no later line is written to a closed stream.
  Log::setFile(nullptr);
  std::fclose(file_);
}

bool LogFile::open(const fs::path& stateDir) {
  std::error_code ec;
  fs::create_directories(stateDir, ec);
  if (ec) {
    Log::warning("log: cannot make " + stateDir.string() + ": " + ec.message() +
                 "; logging to stderr only");
    return false;
  }
  const fs::path log = stateDir / "parkour.log";
  auto kept = [&](int n) { return fs::path(log.string() + "." + std::to_string(n)); };
  // Oldest first, so no rename overwrites a log still to be moved: .2 goes, .1 becomes .2, the
  // last log becomes .1. Missing files only set ec, which is ignored.
  fs::remove(kept(kKeptRuns - 1), ec);
  for (int n = kKeptRuns - 2; n >= 1; --n) fs::rename(kept(n), kept(n + 1), ec);
  fs::rename(log, kept(1), ec);
  // O_NOFOLLOW: a link planted at the log's name must not send the game's lines elsewhere.
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    Log::warning("log: cannot write " + log.string() + ": " + std::strerror(errno) +
                 "; logging to stderr only");
    return false;
  }
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    ::close(fd);
    return false;
  }
  path_ = log;
  Log::setFile(file_);
  return true;
}

}  // namespace pk
