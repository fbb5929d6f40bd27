// frames, advance, until: game time moves only when a script says so, one fixed frame at a time.
#include <cmath>
#include <sstream>

#include "platform/automation/console_commands.h"
#include "platform/automation/console_numbers.h"
#include "platform/automation/console_queries.h"
#include "platform/automation/console_words.h"

namespace pk {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

void runFrameCount(ConsoleSession& s, int count, float seconds) {
  for (int i = 0; i < count; ++i) s.frame(seconds);
}

}  // namespace

void runFrames(ConsoleSession& s, const Words& w) {
  const long long n = wholeNumberArgument("frames", "N", w[1], 0, kMaxFrames);
  const double dt = w.size() > 2 ? secondsArgument("frames", "DT", w[2]) : kFrameStep;
  runFrameCount(s, static_cast<int>(n), static_cast<float>(dt));
}

void runAdvance(ConsoleSession& s, const Words& w) {
  const double seconds = secondsArgument("advance", "SECONDS", w[1]);
  const int n = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
  runFrameCount(s, n, kFrameStep);
}

// until QUERY... OP VALUE [SECONDS]: the check first, then a frame, until it holds or time is up.
void runUntil(ConsoleSession& s, const Words& w) {
  std::size_t op = 0;
  for (std::size_t i = 2; i < w.size(); ++i)
    if (isCheckOperator(w[i]) && w[i] != "lacks") {
      op = i;
      break;
    }
  if (op == 0 || op + 1 >= w.size()) throw ConsoleError{"usage: until QUERY == VALUE [SECONDS]"};
  const double limit = op + 2 < w.size() ? secondsArgument("until", "SECONDS", w[op + 2]) : 30.0;
  const Words q(w.begin() + 1, w.begin() + static_cast<long>(op));
  const int maxFrames = static_cast<int>(std::ceil(limit * 60.0));
  std::string actual;
  for (int f = 0;; ++f) {
    actual = runQuery(s, q);
    if (compareQuery(actual, w[op], w[op + 1])) return s.report.pass();
    if (f >= maxFrames) break;
    s.frame(kFrameStep);
  }
  std::ostringstream within;
  within << limit << " s";
  s.report.fail(joinWords(q, 0), w[op], w[op + 1], actual, within.str());
}

}  // namespace pk
