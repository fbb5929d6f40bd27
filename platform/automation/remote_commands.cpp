// remote: the remote configuration's values (a JSON value, or text when it does not parse).
#include "platform/adsdk/remote_config.h"
#include "platform/automation/console_commands.h"

namespace pk {

void runRemote(ConsoleSession&, const Words& w) {
  if (w.size() == 2 && w[1] == "clear") {
    RemoteConfig::clear();
    return;
  }
  if (w.size() != 3) throw ConsoleError{"usage: remote KEY VALUE | remote clear"};
  RemoteConfig::setValue(w[1], w[2]);
}

}  // namespace pk
