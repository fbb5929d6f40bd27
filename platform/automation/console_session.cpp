#include "platform/automation/console_session.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"

namespace pk {

const TypeInfo* ConsoleSession::findType(std::string_view name) const {
  return host.engine().registry().find(name);
}

ConsoleSession::~ConsoleSession() {
  if (inputScripted && &Input::state() == &input) Input::install(nullptr);
}

void ConsoleSession::frame(float seconds) {
  if (inputScripted) Input::install(&input);  // again each frame: a bot's run may have replaced it
  host.frame(seconds);
  if (inputScripted) input.beginFrame();
}

}  // namespace pk
