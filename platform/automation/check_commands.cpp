// expect, get, let, echo: reading the game and saying what was read.
#include "platform/automation/console_commands.h"
#include "platform/automation/console_queries.h"
#include "platform/automation/console_words.h"

namespace pk {

// expect QUERY... OP VALUE...: a failed check is a FAIL line and the script goes on.
void runExpect(ConsoleSession& s, const Words& w) {
  std::size_t op = 0;
  for (std::size_t i = 2; i < w.size(); ++i)
    if (isCheckOperator(w[i])) {
      op = i;
      break;
    }
  if (op == 0) throw ConsoleError{"usage: expect QUERY == VALUE"};
  const Words q(w.begin() + 1, w.begin() + static_cast<long>(op));
  const std::string expected = joinWords(w, op + 1);
  // checks of the log do not move its mark
  const std::string actual = q.size() == 1 && q[0] == "log" ? logSinceMark(s) : runQuery(s, q);
  if (compareQuery(actual, w[op], expected)) return s.report.pass();
  s.report.fail(joinWords(q, 0), w[op], expected, actual);
}

void runGet(ConsoleSession& s, const Words& w) {
  s.report.print(runQuery(s, Words(w.begin() + 1, w.end())));
}

void runLet(ConsoleSession& s, const Words& w) {
  s.vars[w[1]] = runQuery(s, Words(w.begin() + 2, w.end()));
}

// Narration for demo and report scripts.
void runEcho(ConsoleSession& s, const Words& w) { s.report.print(joinWords(w, 1)); }

}  // namespace pk
