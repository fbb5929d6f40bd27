#include "platform/core/engine_context.h"

namespace pk {

EngineContext& EngineContext::spare() {
  // Never destroyed: objects torn down at process exit may still leave it after the statics
  // of this translation unit are gone.
  static auto* context = new EngineContext(nullptr, &Time::spare_);
  return *context;
}

void EngineContext::activate(EngineContext* context) {
  active_ = context;
  EngineContext& now = active();
  HandleTable::active_ = &now.handles_;
  Time::s_ = now.time_;
}

EngineContext* EngineContext::create(Engine* engine) { return new EngineContext(engine); }

void EngineContext::retire(EngineContext* context) {
  if (!context) return;
  if (active_ == context) activate(nullptr);
  context->engine_ = nullptr;
  context->retired_ = true;
  context->freeIfUnused();
}

void EngineContext::detachPhysics(const PhysicsWorld* world) {
  if (physics_ != world) return;
  physics_ = nullptr;
  freeIfUnused();
}

void EngineContext::tableEmptied() { freeIfUnused(); }

void EngineContext::freeIfUnused() {
  if (!retired_ || handles_.liveCount() != 0 || physics_) return;
  if (active_ == this) activate(nullptr);
  HandleTable::forget(handles_);
  delete this;
}

std::size_t EngineContext::nextListId() {
  static std::size_t next = 0;
  return next++;
}

}  // namespace pk
