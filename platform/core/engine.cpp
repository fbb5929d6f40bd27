#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object_copy.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

Engine::Engine(const Registry& registry, std::filesystem::path assetsDir)
    : context_(this), registry_(registry), scenes_(*this, std::move(assetsDir)) {
  for (const auto& [name, setup] : registry_.engineSetups()) setup(*this);
}

Engine::~Engine() {
  {
    EngineContext::Use use(context());
    scenes_.unloadEverything();
    routines_.clear();
    scheduler_.clear();
  }
  // Nothing of this engine is current any more; what its members still hold leaves its
  // context as they go.
  if (&EngineContext::active() == context_.get()) EngineContext::activate(nullptr);
}

void Engine::logFailure(const char* what, std::string_view name, const Component* c,
                        const char* reason) {
  std::string line = what;
  if (!name.empty()) line += " " + std::string(name);
  if (c && c->hasType()) line += " of " + c->type().name;
  if (c) line += " on \"" + c->object().path() + "\"";
  line += " failed: ";
  line += reason;
  Log::error(line);
}

// --- update lists: dense arrays; removal leaves a hole, compacted after the loop ---

void Engine::UpdateList::add(Component* c, std::int32_t& slot) {
  if (slot >= 0) return;
  slot = static_cast<std::int32_t>(items.size());
  items.push_back(c);
}

void Engine::UpdateList::remove(std::int32_t& slot) {
  if (slot < 0) return;
  items[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  ++holes;
}

void Engine::UpdateList::compact(std::int32_t Component::*slotMember) {
  if (holes == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Component* c = items[i];
    if (!c) continue;
    c->*slotMember = static_cast<std::int32_t>(out);
    items[out++] = c;
  }
  items.resize(out);
  holes = 0;
}

template <class Call>
void Engine::runList(UpdateList& list, std::int32_t Component::*slotMember, const char* what,
                     Call call) {
  // Components added during the loop wait for the next frame (they need start); those removed
  // leave holes, closed after the loop. Indexing (not iterating) survives the list growing.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (c && c->started_) guarded(what, {}, c, [&] { call(*c); });
  }
  list.compact(slotMember);
}

std::size_t Engine::updatingCount() const { return updates_.items.size() - updates_.holes; }

// --- component state ---

void Engine::componentBecameActive(Component& c) {
  EngineContext::Use use(context());
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded("awake", {}, &c, [&] { c.awake(); });
    // awake() may have deactivated the object or disabled the component
    if (!c.object_->activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.live_) return;
  c.live_ = true;
  const TypeInfo& t = *c.type_;
  if (t.hasUpdate) updates_.add(&c, c.updateSlot_);
  if (t.hasLateUpdate) lateUpdates_.add(&c, c.lateUpdateSlot_);
  if (t.hasFixedUpdate) fixedUpdates_.add(&c, c.fixedUpdateSlot_);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(c.handle());
  }
  guarded("onEnable", {}, &c, [&] { c.onEnable(); });
}

void Engine::componentBecameInactive(Component& c) {
  EngineContext::Use use(context());
  // A whole object going inactive stops its routines even when the component was disabled.
  if (!c.object_->activeInHierarchy()) routines_.stopAll(c);
  if (!c.live_) return;
  c.live_ = false;
  updates_.remove(c.updateSlot_);
  lateUpdates_.remove(c.lateUpdateSlot_);
  fixedUpdates_.remove(c.fixedUpdateSlot_);
  guarded("onDisable", {}, &c, [&] { c.onDisable(); });
}

void Engine::componentDestroyed(Component& c) {
  EngineContext::Use use(context());
  if (c.live_) componentBecameInactive(c);
  routines_.stopAll(c);
  c.cancelInvokes();
  if (c.awoken_) guarded("onDestroy", {}, &c, [&] { c.onDestroy(); });
}

// --- the frame ---

void Engine::frame(float unscaledSeconds) {
  EngineContext::Use use(context());
  Time::State& ts = Time::state();
  if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
  ++ts.frameCount;
  ts.unscaledDeltaTime = unscaledSeconds;
  ts.unscaledTime += unscaledSeconds;
  const float step = unscaledSeconds * ts.timeScale;
  ts.deltaTime = step;
  ts.time += step;

  // 2. fixed steps
  ts.fixedAccumulator = std::min(ts.fixedAccumulator + step, double(Time::kMaxStepsTime));
  while (ts.fixedAccumulator >= Time::kFixedStep) {
    ts.fixedAccumulator -= Time::kFixedStep;
    ts.deltaTime = Time::kFixedStep;
    runList(fixedUpdates_, &Component::fixedUpdateSlot_, "fixedUpdate",
            [](Component& c) { c.fixedUpdate(); });
    if (physicsStep) physicsStep(Time::kFixedStep);
  }
  ts.deltaTime = step;

  // 3. starts
  runStarts();

  // 4. updates
  runList(updates_, &Component::updateSlot_, "update", [](Component& c) { c.update(); });

  // 5. delayed calls and waiting routines
  scheduler_.fireDue(ts.time);
  routines_.resumeTimeAndNextFrame(ts.time, ts.frameCount);

  // 6. late updates
  runList(lateUpdates_, &Component::lateUpdateSlot_, "lateUpdate",
          [](Component& c) { c.lateUpdate(); });

  // 7. render
  if (render) render();

  // 8. end of frame
  routines_.resumeEndOfFrame();

  // 9. removals
  processRemovals();

  // 10. scene load
  if (scenes_.hasPendingLoad()) scenes_.runPendingLoad();
}

void Engine::runStarts() {
  // By index: a start() may enable further components, which start in this same step.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto* c = static_cast<Component*>(HandleTable::get(pendingStarts_[i]));
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;  // re-queued when enabled again
    c->started_ = true;
    guarded("start", {}, c, [&] { c->start(); });
  }
  pendingStarts_.clear();
}

// --- removal ---

void Engine::destroy(Object* object, float seconds) {
  if (!object || object->pendingRemoval_) return;
  if (seconds > 0.0f) {
    scheduler_.scheduleDestroy(object->handle(), Time::time(), seconds);
    return;
  }
  object->pendingRemoval_ = true;
  pendingRemovals_.push_back(object->handle());
}

void Engine::destroy(Component* component, float seconds) {
  if (!component) return;
  if (seconds > 0.0f) {
    scheduler_.scheduleDestroy(component->handle(), Time::time(), seconds);
    return;
  }
  pendingRemovals_.push_back(component->handle());
}

// Each object's components hear onDestroy once, even when an object and one of its ancestors
// are removed in the same frame.
void Engine::notifyDestroyed(Engine& engine, Object& o) {
  if (o.retired_) return;
  o.retired_ = true;
  for (std::size_t i = 0; i < o.components().size(); ++i)
    engine.componentDestroyed(*o.components()[i]);
  for (std::size_t i = 0; i < o.childCount(); ++i) notifyDestroyed(engine, *o.child(i));
}

void Engine::runRemovalCallbacks(Object* object) {
  // Deactivate first (onDisable, routines stop), then onDestroy; the object stays in place.
  if (object->activeInHierarchy_) {
    object->activeSelf_ = false;
    object->refreshActive(false);
  }
  notifyDestroyed(*this, *object);
}

void Engine::removeObjectNow(Object* object) {
  runRemovalCallbacks(object);
  std::unique_ptr<Object> owned = object->detachFromOwner();
  if (!owned) {
    Log::error("destroy: \"" + object->path() + "\" is not owned by a scene; left in place");
    return;
  }
  owned.reset();
}

void Engine::destroyImmediate(Object* object) {
  EngineContext::Use use(context());
  if (object) removeObjectNow(object);
}

void Engine::retireObject(Object* object) {
  runRemovalCallbacks(object);
  retired_.push_back(object->handle());
}

namespace {
// Moves the entries of `list` found in `sorted` to `out`, keeping the order of the rest.
void sweep(std::vector<std::unique_ptr<Object>>& list, const std::vector<Object*>& sorted,
           std::vector<std::unique_ptr<Object>>& out) {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (std::binary_search(sorted.begin(), sorted.end(), list[i].get())) {
      out.push_back(std::move(list[i]));
    } else {
      if (keep != i) list[keep] = std::move(list[i]);
      ++keep;
    }
  }
  list.resize(keep);
}
}  // namespace

namespace {
bool removalPending(const Object& o) {
  for (const Object* a = &o; a; a = a->parent())
    if (a->pendingRemoval()) return true;
  return false;
}
}  // namespace

void Engine::freeRetired() {
  retiredSorted_.clear();
  owners_.clear();
  rootOwners_.clear();
  for (Handle h : retired_) {
    auto* o = static_cast<Object*>(HandleTable::get(h));
    if (!o) continue;  // a callback removed it at once
    retiredSorted_.push_back(o);
    if (o->parent_)
      owners_.push_back(o->parent_);
    else if (o->scene_)
      rootOwners_.push_back(o->scene_);
    else
      Log::error("destroy: \"" + o->path() + "\" is not owned by a scene; left in place");
  }
  std::sort(retiredSorted_.begin(), retiredSorted_.end());
  std::sort(owners_.begin(), owners_.end());
  owners_.erase(std::unique(owners_.begin(), owners_.end()), owners_.end());
  std::sort(rootOwners_.begin(), rootOwners_.end());
  rootOwners_.erase(std::unique(rootOwners_.begin(), rootOwners_.end()), rootOwners_.end());
  // Detach everything before freeing anything: an owner may itself be among the removed.
  for (Object* parent : owners_) sweep(parent->children_, retiredSorted_, dying_);
  for (Scene* scene : rootOwners_) sweep(scene->roots_, retiredSorted_, dying_);
  dying_.clear();
  retired_.clear();
}

void Engine::processRemovals() {
  // Removals may request more removals (onDestroy destroying others): loop until none.
  while (!pendingRemovals_.empty()) {
    std::swap(pendingRemovals_, removalScratch_);
    for (Handle h : removalScratch_) {
      Tracked* t = HandleTable::get(h);
      if (!t) continue;  // already gone with its parent
      if (auto* o = dynamic_cast<Object*>(t)) {
        retireObject(o);
      } else {
        auto* c = static_cast<Component*>(t);
        if (removalPending(c->object())) continue;  // goes with its object, onDestroy once
        componentDestroyed(*c);
        Object& owner = c->object();
        auto& list = owner.components_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        Object::treeChanged();
      }
    }
    freeRetired();
    removalScratch_.clear();
  }
}

// --- instantiate ---

Object* Engine::place(std::unique_ptr<Object> copy, Object* parent) {
  Object* raw = copy.get();
  raw->forgetWorld();  // placed under its new parent
  Object::treeChanged();
  raw->prototype_ = false;
  raw->pendingRemoval_ = false;
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    raw->setSceneRecursive(parent->scene_);
    raw->refreshActive(parent->activeInHierarchy_);
  } else {
    Scene* scene = scenes_.activeScene();
    if (!scene) scene = &scenes_.persistent();
    raw->setSceneRecursive(scene);
    scene->addRoot(std::move(copy));
    raw->refreshActive(scene->live());
  }
  return raw;
}

Object* Engine::instantiate(const Object& source, Object* parent) {
  EngineContext::Use use(context());
  return place(cloneTree(source), parent);
}

Object* Engine::instantiate(const Object& source, const glm::vec3& position,
                            const glm::quat& rotation, Object* parent) {
  EngineContext::Use use(context());
  std::unique_ptr<Object> copy = cloneTree(source);
  copy->parent_ = parent;  // for the world-to-local conversion below
  copy->setPosition(position);
  copy->setRotation(rotation);
  copy->parent_ = nullptr;
  copy->forgetWorld();
  return place(std::move(copy), parent);
}

}  // namespace pk
