#pragma once
// The automation console: plays the game from a script of commands, one per line, and checks
// what it sees. Its vocabulary is the registry's: component types, fields and operations by the
// names the game's code gives them. See the QA guide in the repository's docs for the form.
//
// The pieces: console_words (splitting and ${NAME}), console_paths and console_members
// (Type#N.field[i].member), console_commands (the command table; one file per group of
// commands), console_queries, console_calls and console_report (the PASS/FAIL/ERROR lines).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/automation/console_host.h"
#include "platform/automation/console_session.h"

namespace pk {

class Console {
 public:
  Console(ConsoleHost& host, std::ostream& out);

  // A script line longer than this ends the script with an error.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  // Runs every line; returns the number of failures (failed checks and errors).
  int runScript(std::istream& in, const std::string& fileLabel,
                const std::filesystem::path& scriptDir);
  // One line; for tests and interactive use.
  void runLine(const std::string& line);
  // Prints "N passed, M failed".
  void printSummary();
  int passed() const { return session_.report.passed(); }
  int failed() const { return session_.report.failed(); }

  // Splits a line into words (double quotes group, \" and \\ escape, # starts a comment).
  static bool splitWords(const std::string& line, std::vector<std::string>& words,
                         std::string& error);

 private:
  void execute(const Words& words);

  ConsoleSession session_;
};

}  // namespace pk
