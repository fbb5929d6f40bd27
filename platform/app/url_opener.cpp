#include "platform/app/url_opener.h"

#include "platform/app/url_check.h"
#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace pk {
namespace {
// clang-format off
EM_JS(int, pk_open_tab, (const char* url), {
  const w = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return w === null ? 0 : 1;
});
// clang-format on
}  // namespace

bool BrowserTabUrlOpener::open(const std::string& url) {
  if (const std::string why = urlRefusal(url); !why.empty()) {
    Log::error("open URL: refused " + quotedForLog(url) + ": " + why);
    return false;
  }
  // With noopener the browser returns no window even when the tab opened, so 0 is not a
  // failure to report; a blocked pop-up shows the browser's own notice.
  pk_open_tab(url.c_str());
  return true;
}

}  // namespace pk
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace pk {

bool SpawnUrlOpener::open(const std::string& url) {
  // argv: the program, then the URL as one argument; "--" is not used because xdg-open does
  // not take it, but an address must start with its scheme, so it cannot read as an option.
  if (const std::string why = urlRefusal(url); !why.empty()) {
    Log::error("open URL: refused " + quotedForLog(url) + ": " + why);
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
#endif
