#pragma once
// The console's report lines, written in one place: a failed check (FAIL), a command that cannot
// run (ERROR), query results and narration, and the closing "N passed, M failed".
#include <iosfwd>
#include <string>

namespace pk {

class ConsoleReport {
 public:
  explicit ConsoleReport(std::ostream& out) : out_(out) {}

  // Where the line being run comes from, for the FAIL and ERROR lines.
  void setFile(const std::string& label) { file_ = label; }
  void setLine(int line) { line_ = line; }
  void nextLine() { ++line_; }

  void pass() { ++passed_; }
  // "FAIL <file>:<line>: <query>: expected [<op> ]<expected>[ within <limit>], got <actual>"
  void fail(const std::string& query, const std::string& op, const std::string& expected,
            const std::string& actual, const std::string& within = {});
  // "ERROR <file>:<line>: <reason>"
  void error(const std::string& reason);
  // A query's value, a call's result or narration: one line of its own.
  void print(const std::string& text);
  // "N passed, M failed"
  void summary();

  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  std::ostream& out_;
  std::string file_ = "-";
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace pk
