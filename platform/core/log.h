#pragma once
// The game's log: every line goes to stderr with its level (and to the log file when one is
// set) and is kept in memory so the automation console can read what was written since it last
// looked.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);  // "INFO", "WARNING", "ERROR"

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  // Captured lines; the capture keeps at most this many (oldest dropped first).
  static constexpr std::size_t kMaxCaptured = 4096;
  // Index of the next line to be written (monotonic, survives dropping of old lines).
  static std::size_t cursor();
  // Lines written since `from` (a value returned by cursor()).
  static std::vector<LogLine> since(std::size_t from);
  // Whether lines go to stderr (tests and benchmarks may silence it).
  static void setEcho(bool echo);
  // Also writes every line to `file` (flushed at once; nullptr stops it). The caller owns it.
  static void setFile(std::FILE* file);
  static void clearCapture();
};

}  // namespace pk
