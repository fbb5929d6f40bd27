// boot, restart, load, seed: the game's process and scenes.
#include "platform/automation/console_commands.h"
#include "platform/automation/console_numbers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pk {

void runBoot(ConsoleSession& s, const Words&) {
  std::string err;
  if (!s.host.boot(err)) throw ConsoleError{"boot failed: " + err};
}

void runRestart(ConsoleSession& s, const Words&) {
  std::string err;
  if (!s.host.restart(err)) throw ConsoleError{"restart failed: " + err};
}

// A failed load reports the loader's own line (file, object path, field).
void runLoad(ConsoleSession& s, const Words& w) {
  const std::size_t mark = Log::cursor();
  if (!s.engine().scenes().loadNow(w[1])) {
    auto lines = Log::since(mark);
    throw ConsoleError{lines.empty() ? "cannot load " + w[1] : lines.back().text};
  }
}

void runSeed(ConsoleSession& s, const Words& w) {
  const long long n = wholeNumberArgument("seed", "N", w[1], 0, 0xffffffffLL);
  s.host.seed(static_cast<std::uint32_t>(n));
}

}  // namespace pk
