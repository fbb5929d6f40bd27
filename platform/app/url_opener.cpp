#include "platform/app/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace pk {

bool SpawnUrlOpener::open(const std::string& url) {
  if (url.empty()) {
    Log::error("open URL: empty address");
    return false;
  }
  // argv: the program, then the URL as one argument; "--" is not used because xdg-open does
  // not take it, but a URL starting with '-' is refused so it cannot read as an option.
  if (url.front() == '-') {
    Log::error("open URL: refused an address starting with '-'");
    return false;
  }
  std::string program = program_;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::error("open URL: cannot start " + program_);
    return false;
  }
  lastChild_ = pid;
  if (reap_) std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace pk
