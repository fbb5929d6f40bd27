/*
 * Turns a fatal signal into a report on disk and lets the next start find it. install fills fixed
 * buffers and only then registers the handler, which reads nothing else of the program's state.
 * The handler writes the report, copies the end of the log and raises the signal again.
 * announcePrevious moves a report out of the way, so it has to run before install in a new run, or
 * a fresh crash could truncate the old report first.
 */
#include "app/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace pk {
namespace fs = std::filesystem;

namespace {

constexpr const char* kReportName = "crash-report.txt";
constexpr const char* kAnnouncedName = "last-crash.txt";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kLogTailBytes = 4096;

// Everything the handler needs is made ready beforehand: it may only make system calls.
struct Prepared {
  char reportPath[4096] = {};
  char logPath[4096] = {};
  char header[512] = {};
};
// Written by install, then only read by the handler. An empty logPath means there is no log to
// copy.
Prepared prepared;
std::array<char, 64 * 1024> altStack;

// write may take only part of the text, so it loops over the rest; an error or a zero count gives
// up, as there is nobody to report it to.
void put(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

void putNumber(int fd, int value) {
  char digits[16];
  int i = 15;
  digits[i] = '\0';
  // Negating in unsigned arithmetic also handles INT_MIN, whose magnitude does not fit an int.
  unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && i > 1);
  // The loop fills from the right and stops at index 1, which keeps index 0 free for the sign. For
  // 11 it leaves i at 13, pointing at "11".
  if (value < 0) digits[--i] = '-';
  put(fd, digits + i);
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic fault)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (aborted)";
  }
  return "a fatal signal";
}

void copyLogTail(int fd) {
  if (!prepared.logPath[0]) return;
  const int log = ::open(prepared.logPath, O_RDONLY | O_CLOEXEC);
  if (log < 0) return;
  const off_t size = ::lseek(log, 0, SEEK_END);
  // A log of 10000 bytes is read from offset 5904; one of 4096 or less is read whole.
  const off_t from =
      size > static_cast<off_t>(kLogTailBytes) ? size - static_cast<off_t>(kLogTailBytes) : 0;
  ::lseek(log, from, SEEK_SET);
  char buf[1024];
  bool skipPartial = from > 0;  // start at a whole line
  for (ssize_t n; (n = ::read(log, buf, sizeof buf)) > 0;) {
    const char* p = buf;
    ssize_t len = n;
    if (skipPartial) {
      const void* nl = std::memchr(buf, '\n', static_cast<std::size_t>(n));
      // No line end in this block: it all belongs to the cut line, so the search goes on in the
      // next one.
      if (!nl) continue;
      p = static_cast<const char*>(nl) + 1;
      len = n - (p - buf);
      skipPartial = false;
    }
    if (len > 0 && ::write(fd, p, static_cast<std::size_t>(len)) < 0) break;
  }
  ::close(log);
}

void onFatalSignal(int sig) {
  // O_TRUNC drops an older report, and O_NOFOLLOW makes the open fail if the name is a symbolic
  // link.
  const int fd =
      ::open(prepared.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0) {
    put(fd, "parkour crashed: signal ");
    putNumber(fd, sig);
    put(fd, " ");
    put(fd, signalName(sig));
    put(fd, "\n");
    put(fd, prepared.header);
    put(fd, "\nbacktrace:\n");
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
    put(fd, "\nlast lines of the log:\n");
    copyLogTail(fd);
    ::fsync(fd);
    ::close(fd);
  }
  const char* say = "parkour crashed; a report was written to ";
  put(2, say);
  put(2, prepared.reportPath);
  put(2, "\n");
  // The handler was reset on entry: the signal now ends the process as it would have.
  ::raise(sig);
}

// Cuts the text to size - 1 bytes so that the terminator fits; size must be at least 1.
void copyInto(char* out, std::size_t size, const std::string& text) {
  const std::size_t n = std::min(size - 1, text.size());
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

namespace CrashReport {

void install(const fs::path& stateDir, const fs::path& logFile, const std::string& version) {
  copyInto(prepared.reportPath, sizeof prepared.reportPath, (stateDir / kReportName).string());
  copyInto(prepared.logPath, sizeof prepared.logPath, logFile.string());
  copyInto(prepared.header, sizeof prepared.header, "version: " + version + "\n");
  // The first backtrace loads what it needs; in the handler it must not have to.
  void* warm[1];
  ::backtrace(warm, 1);
  // A stack of its own: a stack overflow leaves none to run the handler on.
  stack_t stack{};
  stack.ss_sp = altStack.data();
  stack.ss_size = altStack.size();
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  // SA_RESETHAND restores the default action on entry, so the raise at the handler's end kills the
  // process instead of running the handler again. SA_ONSTACK selects the stack set above.
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // Registered last: a signal can arrive right after this, and the buffers and the stack must be
  // ready by then.
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

fs::path announcePrevious(const fs::path& stateDir) {
  std::error_code ec;
  const fs::path report = stateDir / kReportName;
  // symlink_status looks at the entry itself, so a link under the report's name is not taken for a
  // report.
  if (!fs::is_regular_file(fs::symlink_status(report, ec))) return {};
  const fs::path kept = stateDir / kAnnouncedName;
  // Replaces the last-crash.txt of an earlier crash. If the rename fails, the report keeps its
  // name and the next start announces it again.
  fs::rename(report, kept, ec);
  if (ec) {
    Log::warning("the last run crashed; its report is " + report.string());
    return report;
  }
  Log::warning("the last run crashed; its report is " + kept.string());
  return kept;
}

}  // namespace CrashReport

}  // namespace pk
