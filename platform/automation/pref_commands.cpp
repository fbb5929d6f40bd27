// pref set / delete / clear: the preference store, as the game reads it.
#include "platform/automation/console_commands.h"
#include "platform/automation/console_words.h"

namespace pk {

// Words count from the command itself, so w[1] is the sub-command and must be present.
void runPref(ConsoleSession& s, const Words& w) {
  if (w[1] == "set") {
    // Five words is the least, but VALUE may run on: `pref set name string Big Cat` stores "Big
    // Cat", joined by single spaces.
    if (w.size() < 5) throw ConsoleError{"usage: pref set KEY int|float|string VALUE"};
    std::string err;
    if (!s.host.prefSet(w[2], w[3], joinWords(w, 4), err)) throw ConsoleError{"pref set: " + err};
  } else if (w[1] == "delete") {
    if (w.size() < 3) throw ConsoleError{"usage: pref delete KEY"};
    if (!s.host.prefDelete(w[2])) throw ConsoleError{"pref delete failed"};
  } else if (w[1] == "clear") {
    if (!s.host.prefClear()) throw ConsoleError{"pref clear failed"};
  } else {
    throw ConsoleError{"pref: unknown sub-command " + w[1]};
  }
}

}  // namespace pk
