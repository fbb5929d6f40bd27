// set, call: writing the game's data and calling its operations by name.
#include "platform/automation/console_calls.h"
#include "platform/automation/console_commands.h"
#include "platform/automation/console_paths.h"
#include "platform/automation/console_words.h"

namespace pk {

void runSet(ConsoleSession& s, const Words& w) { setPath(s, w[1], joinWords(w, 2)); }

void runCall(ConsoleSession& s, const Words& w) {
  std::string result = callOperation(s, w, 0);
  if (!result.empty()) s.report.print(result);
}

}  // namespace pk
