/*
 * Runs console scripts line by line: each line is read with a length cap, split into words, has
 * its variables filled in and is executed. A command comes from the command table or, failing
 * that, from the host. Errors thrown on the way are caught per line and reported, so a failing
 * command does not stop the script. Variables and the report live in session_ and carry over from
 * line to line.
 */
#include "platform/automation/console.h"

#include <istream>

#include "platform/automation/console_commands.h"
#include "platform/automation/console_words.h"

namespace pk {
namespace {

enum class LineRead { Line, TooLong, End };

// std::getline with a cap: stops at kMaxLineBytes instead of growing without bound.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts; the next call then returns End.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    // Tested after the newline, so a line of exactly kMaxLineBytes passes and one more byte is too
    // long.
    if (line.size() >= Console::kMaxLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

Console::Console(ConsoleHost& host, std::ostream& out) : session_(host, out) {}

bool Console::splitWords(const std::string& line, std::vector<std::string>& words,
                         std::string& err) {
  return pk::splitWords(line, words, err);
}

int Console::runScript(std::istream& in, const std::string& fileLabel,
                       const std::filesystem::path& scriptDir) {
  session_.report.setFile(fileLabel);
  session_.report.setLine(0);
  session_.scriptDir = scriptDir;
  std::string line;
  for (;;) {
    const LineRead got = readLine(in, line);
    if (got == LineRead::End) break;
    session_.report.nextLine();
    if (got == LineRead::TooLong) {
      // A stream with no line ends (a device, a binary file) would otherwise fill the memory.
      session_.report.error("line longer than " + std::to_string(kMaxLineBytes) +
                            " bytes; the rest of the script is not read");
      break;
    }
    runLine(line);
  }
  return failed();
}

void Console::printSummary() { session_.report.summary(); }

void Console::runLine(const std::string& line) {
  Words words;
  std::string err;
  if (!pk::splitWords(line, words, err)) return session_.report.error("malformed line: " + err);
  // Blank lines stop here, so execute() can take w[0] without a check.
  if (words.empty()) return;
  if (!substituteVariables(words, session_.vars, err)) return session_.report.error(err);
  try {
    execute(words);
  } catch (const ConsoleError& e) {
    session_.report.error(e.message);
  } catch (const std::exception& e) {
    session_.report.error(e.what());
  }
}

void Console::execute(const Words& w) {
  const std::string& cmd = w[0];
  if (const ConsoleCommand* c = findCommand(cmd)) {
    // minWords counts the command's own name: a bare "load" is 1 word against 2 and gets the
    // usage.
    if (w.size() < c->minWords) throw ConsoleError{"usage: " + std::string(c->usage)};
    return c->run(session_, w);
  }
  std::string result, err;
  // False means the host does not know the word; true with err set means it does, but the command
  // failed.
  if (session_.host.platformCommand(w, session_.scriptDir, result, err)) {
    if (!err.empty()) throw ConsoleError{err};
    if (!result.empty()) session_.report.print(result);
    return;
  }
  // The platform doubles this build's host does not provide.
  static const char* doubles[] = {"net", "ping", "ad", "remote", "http", "file", "clock"};
  // Tells a known platform word, such as http, from a misspelt one.
  for (const char* d : doubles)
    if (cmd == d) throw ConsoleError{cmd + ": not available"};
  throw ConsoleError{"unknown command " + cmd};
}

}  // namespace pk
