/*
 * Sends each log line to stderr, to an optional file and to a bounded memory buffer, all held in
 * one process-wide state. Lines are numbered from the first one written, and the numbers keep
 * growing when old lines drop, so a cursor taken earlier still finds what followed it.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>

namespace pk {
namespace {
struct LogState {
  std::deque<LogLine> lines;
  std::size_t firstIndex = 0;  // cursor value of lines.front()
  bool echo = true;
  std::FILE* file = nullptr;
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.echo) {
    // The view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "%s: %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.file) {
    std::fprintf(s.file, "%s: %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                 text.data());
    std::fflush(s.file);
  }
  s.lines.push_back(LogLine{level, std::string(text)});
  if (s.lines.size() > kMaxCaptured) {
    s.lines.pop_front();
    ++s.firstIndex;
  }
}

std::size_t Log::cursor() { return state().firstIndex + state().lines.size(); }

std::vector<LogLine> Log::since(std::size_t from) {
  LogState& s = state();
  std::vector<LogLine> out;
  // After 4097 lines firstIndex is 1, so since(4090) starts at 4089 and returns the last 7; an
  // older cursor than firstIndex starts at the oldest line kept.
  std::size_t start = from < s.firstIndex ? 0 : from - s.firstIndex;
  for (std::size_t i = start; i < s.lines.size(); ++i) out.push_back(s.lines[i]);
  return out;
}

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::setFile(std::FILE* file) { state().file = file; }

void Log::clearCapture() {
  LogState& s = state();
  // Moves past the dropped lines, so cursor() gives the same value before and after.
  s.firstIndex += s.lines.size();
  s.lines.clear();
}

}  // namespace pk
