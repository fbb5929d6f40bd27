#pragma once
// What every console command shares while a script runs: the game it drives, the report it
// writes, the variables `let` keeps and the point the `log` query reads from.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/console_host.h"
#include "platform/automation/console_report.h"
#include "platform/input/input_state.h"

namespace pk {

class Engine;
struct TypeInfo;

using Words = std::vector<std::string>;

// Thrown by a command that cannot run; the console reports it as an ERROR line and goes on.
struct ConsoleError {
  std::string message;
};

struct ConsoleSession {
  ConsoleSession(ConsoleHost& h, std::ostream& out) : host(h), report(out) {}
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  Engine& engine() { return host.engine(); }
  // The one place the console looks a type up by name.
  const TypeInfo* findType(std::string_view name) const;
  // One game frame; once a script has fed input (`input ...`), the frame reads it, and its
  // one-frame edges (a press, a focus loss) are gone after.
  void frame(float seconds);

  ConsoleHost& host;
  ConsoleReport report;
  std::filesystem::path scriptDir;
  std::map<std::string, std::string> vars;
  // The log mark starts at the first line of the run, so what the launch logged is visible too.
  std::size_t logMark = 0;
  InputState input;
  bool inputScripted = false;
};

}  // namespace pk
