// net, ping: the internet reachability the platform reports and how the next pings answer.
#include "platform/adsdk/network_ping.h"
#include "platform/adsdk/reachability.h"
#include "platform/automation/console_commands.h"
#include "platform/automation/console_numbers.h"

namespace pk {

void runNet(ConsoleSession&, const Words& w) {
  // A wrong word count and an unknown name both end up as an empty optional, so one usage error
  // covers them.
  const auto r = w.size() == 2 ? NetReachability::parse(w[1]) : std::nullopt;
  if (!r) throw ConsoleError{"usage: net none|carrier|lan"};
  NetReachability::set(*r);
}

void runPing(ConsoleSession&, const Words& w) {
  PingService& ping = PingService::get();
  // Tested before the numbers are read, because "timeout" would not parse as MS.
  if (w.size() == 2 && w[1] == "timeout") {
    ping.scriptTimeout();
    return;
  }
  if (w.size() < 2 || w.size() > 3) throw ConsoleError{"usage: ping MS [FRAMES] | ping timeout"};
  const long long ms = wholeNumberArgument("ping", "MS", w[1], -1000000, 1000000);
  // Without FRAMES the answer takes 1: `ping 80` passes 80 and 1, `ping 80 5` passes 80 and 5.
  const long long frames =
      w.size() == 3 ? wholeNumberArgument("ping", "FRAMES", w[2], 0, 100000) : 1;
  // The ranges checked above fit an int, so the casts lose nothing.
  ping.scriptAnswer(static_cast<int>(ms), static_cast<int>(frames));
}

}  // namespace pk
