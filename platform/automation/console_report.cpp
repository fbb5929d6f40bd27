/*
 * Writes the report lines and keeps the score. A failed check and a command that cannot run add to
 * the same failed count, and std::endl flushes each line as it is written.
 */
#include "platform/automation/console_report.h"

#include <ostream>

namespace pk {

// "==" is left unsaid: "expected 3, got 4", but "expected < 3 within 5, got 4".
void ConsoleReport::fail(const std::string& query, const std::string& op,
                         const std::string& expected, const std::string& actual,
                         const std::string& within) {
  ++failed_;
  out_ << "FAIL " << file_ << ":" << line_ << ": " << query << ": expected "
       << (op == "==" ? "" : op + " ") << expected << (within.empty() ? "" : " within " + within)
       << ", got " << actual << std::endl;
}

void ConsoleReport::error(const std::string& reason) {
  ++failed_;
  out_ << "ERROR " << file_ << ":" << line_ << ": " << reason << std::endl;
}

void ConsoleReport::print(const std::string& text) { out_ << text << std::endl; }

void ConsoleReport::summary() {
  out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
}

}  // namespace pk
