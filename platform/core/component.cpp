/*
 * Carries a component's requests to the engine it was made in, or to the current one if it was
 * made before any. Enabling goes to the engine's update lists, named calls to its scheduler and
 * routines to its runner. With no engine, the flag still changes and the other requests do
 * nothing.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; componentBecameActive reads it later. Disabling
  // on an active object does not stop routines.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (Engine* engine = Engine::of(*this)) {
    if (enabled)
      engine->componentBecameActive(*this);
    else
      engine->componentBecameInactive(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

bool Component::invoke(std::string_view name, float seconds) {
  const OpInfo* op = type_ ? type_->findOp(name) : nullptr;
  if (!op || !op->params.empty()) {
    Log::error(std::string(type_ ? type_->name : "component") + ": cannot invoke \"" +
               std::string(name) + "\": " + (op ? "it takes arguments" : "no such operation"));
    return false;
  }
  Engine* engine = Engine::of(*this);
  if (!engine) return false;
  // Game time is scaled: at time scale 0.5, a 2-second delay takes about 4 real seconds.
  engine->scheduler().schedule(*this, *op, engine->context().time().time, seconds);
  return true;
}

RoutineId Component::startRoutine(Routine routine) {
  Engine* engine = Engine::of(*this);
  // The empty id has index 0, so it tests false.
  if (!engine) return {};
  return engine->routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
  if (Engine* engine = Engine::of(*this)) engine->routines().stop(id);
}

void Component::stopAllRoutines() {
  if (Engine* engine = Engine::of(*this)) engine->routines().stopAll(*this);
}

}  // namespace pk
