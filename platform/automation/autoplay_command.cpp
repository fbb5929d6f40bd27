// autoplay MODE:LEVEL: the game's bot plays a level with a player's input; a check that passes
// when the goal was reached within the level's time.
#include "platform/automation/console_commands.h"
#include "platform/automation/console_host.h"

namespace pk {

void runAutoplay(ConsoleSession& s, const Words& w) {
  if (w.size() != 2) throw ConsoleError{"usage: autoplay MODE:LEVEL"};
  std::string report;
  const std::optional<bool> finished = s.host.autoplay(w[1], report);
  if (!finished) throw ConsoleError{"autoplay: not available"};
  s.report.print(report);
  if (*finished)
    s.report.pass();
  else
    s.report.fail("autoplay " + w[1], "", "finished", report);
}

}  // namespace pk
