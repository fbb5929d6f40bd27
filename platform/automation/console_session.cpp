/*
 * Looks type names up in the registry of the engine the host currently gives.
 */
#include "platform/automation/console_session.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace pk {

const TypeInfo* ConsoleSession::findType(std::string_view name) const {
  return host.engine().registry().find(name);
}

}  // namespace pk
