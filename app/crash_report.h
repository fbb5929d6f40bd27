#pragma once
// A fatal signal (a crash) writes a short report to the state directory before the game dies:
// the signal, the version, a backtrace and the last lines of the run's log file. The next start
// says where it is, once: the report is renamed last-crash.txt and its path logged.
#include <filesystem>
#include <string>

namespace pk {

namespace CrashReport {

// Installs the handlers. `logFile` is the run's log (its tail goes into the report; empty: none).
void install(const std::filesystem::path& stateDir, const std::filesystem::path& logFile,
             const std::string& version);
// At start: a report left by the run before is renamed last-crash.txt and logged as a warning.
// Returns its new path (empty when there was none).
std::filesystem::path announcePrevious(const std::filesystem::path& stateDir);

}  // namespace CrashReport

}  // namespace pk
