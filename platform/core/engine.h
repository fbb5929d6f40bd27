#pragma once
// The engine: owns the loaded scenes and drives every component callback.
//
// THE LIFE OF AN OBJECT
//   An object is created by loading a scene or by instantiate() (a deep copy of a template or
//   of any object; references inside the copy point into the copy). When it is first active in
//   the hierarchy each component gets awake(), then onEnable() if it is enabled. start() runs
//   once, before the component's first update, in the first frame after it was enabled, so a
//   whole scene's awake()s run before any of its start()s. Deactivating an object disables its
//   components (onDisable()) and stops their routines. destroy(obj) and destroy(obj, seconds)
//   mark it for removal; removal happens at the end of the frame, children included: onDisable
//   (if live), onDestroy (if it had woken), then Ref<>s to it read empty.
//
// THE ORDER OF A FRAME (Engine::frame)
//   1. advance time: unscaled step x time scale = game-time step
//   2. fixed steps of 0.02 s of game time: fixedUpdate()s, then the physics hook (trigger
//      callbacks); none while the time scale is 0; at most kMaxStepsTime worth per frame
//   3. pending start()s
//   4. update()s
//   5. due delayed calls, then routines waiting on time or on the next frame
//   6. lateUpdate()s
//   7. the render hook (windowed runs)
//   8. routines waiting for the end of the frame
//   9. removals (destroy)
//  10. a requested scene load
//   Only components that are enabled on objects active in the hierarchy get update and physics
//   callbacks. An exception thrown by a callback, a delayed call or a routine step is logged as
//   an error and the frame goes on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/events.h"
#include "platform/core/routine_runner.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"

namespace pk {

class Engine {
 public:
  // `registry` names every type the scenes may hold; it outlives the engine. The new engine's
  // context becomes the active one.
  Engine(const Registry& registry, std::filesystem::path assetsDir);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine being run (the one whose context is active); null when none is.
  static Engine* current() { return EngineContext::active().engine(); }
  // The engine `t` was made in; for something made before any engine, the one being run.
  static Engine* of(const Tracked& t) {
    Engine* own = t.context().engine();
    return own ? own : current();
  }

  // Runs one frame with this engine's context active.
  void frame(float unscaledSeconds);

  // What this engine owns of the former process-wide state: handles, clock, live lists.
  EngineContext& context() { return *context_.get(); }

  const Registry& registry() const { return registry_; }
  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  // The game's typed events (events.h); the registry's engine setups have connected theirs.
  Events& events() { return events_; }

  // Removal at the end of this frame, or after `seconds` of game time.
  void destroy(Object* object, float seconds = 0.0f);
  void destroy(Component* component, float seconds = 0.0f);
  // Removes at once (scene replacement, shutdown); callbacks still run.
  void destroyImmediate(Object* object);

  // Deep copy of `source` placed under `parent` (or as a root of the active scene).
  Object* instantiate(const Object& source, Object* parent = nullptr);
  Object* instantiate(const Object& source, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);
  // Places an already built tree (scene loads) without copying it.
  Object* adopt(std::unique_ptr<Object> tree, Object* parent = nullptr) {
    return place(std::move(tree), parent);
  }

  // Hooks of the backend.
  std::function<void(float fixedStep)> physicsStep;
  std::function<void()> render;

  // Called by Object/Component as their state changes.
  void componentBecameActive(Component& c);
  void componentBecameInactive(Component& c);
  void componentDestroyed(Component& c);

  // Runs `fn` catching and logging what it throws; `what` names it in the log line.
  template <class Fn>
  static bool guarded(const char* what, std::string_view name, const Component* c, Fn&& fn);
  static void logFailure(const char* what, std::string_view name, const Component* c,
                         const char* reason);

  std::size_t updatingCount() const;

 private:
  struct UpdateList {
    std::vector<Component*> items;
    std::size_t holes = 0;
    void add(Component* c, std::int32_t& slot);
    void remove(std::int32_t& slot);
    void compact(std::int32_t Component::*slotMember);
  };
  // Calls `call` on each started component of `list`, each guarded and logged as `what`.
  template <class Call>
  void runList(UpdateList& list, std::int32_t Component::*slotMember, const char* what, Call call);
  // Puts a detached copy under `parent` (or the active scene) and wakes it.
  Object* place(std::unique_ptr<Object> copy, Object* parent);
  void runStarts();
  void processRemovals();
  void removeObjectNow(Object* object);
  void runRemovalCallbacks(Object* object);
  // Removal in two passes: callbacks for the whole batch first, then each parent drops its
  // removed children in one sweep (erasing them one by one is quadratic in the child count).
  void retireObject(Object* object);
  static void notifyDestroyed(Engine& engine, Object& o);
  void freeRetired();

  // First member, so that it goes last: the other members' objects still leave its table.
  struct OwnedContext {
    explicit OwnedContext(Engine* engine) : context(EngineContext::create(engine)) {
      EngineContext::activate(context);
    }
    ~OwnedContext() { EngineContext::retire(context); }
    OwnedContext(const OwnedContext&) = delete;
    OwnedContext& operator=(const OwnedContext&) = delete;
    EngineContext* get() const { return context; }
    EngineContext* context;
  };
  OwnedContext context_;
  const Registry& registry_;
  Events events_;  // before the scenes: components still emit while the scenes unload
  SceneManager scenes_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  UpdateList updates_, lateUpdates_, fixedUpdates_;
  std::vector<Handle> pendingStarts_;
  std::vector<Handle> pendingRemovals_;
  std::vector<Handle> removalScratch_;
  std::vector<Handle> retired_;
  std::vector<Object*> retiredSorted_, owners_;
  std::vector<Scene*> rootOwners_;
  std::vector<std::unique_ptr<Object>> dying_;
};

// Tells the current engine's listeners of `event` (events.h); nothing when no engine runs.
template <class E>
void emitEvent(const E& event) {
  if (Engine* engine = Engine::current()) engine->events().emit(event);
}
// Tells the listeners of the engine `source` was made in (the current one for something made
// before any engine).
template <class E>
void emitEvent(const Tracked& source, const E& event) {
  if (Engine* engine = Engine::of(source)) engine->events().emit(event);
}

template <class Fn>
bool Engine::guarded(const char* what, std::string_view name, const Component* c, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    logFailure(what, name, c, e.what());
  } catch (...) {
    logFailure(what, name, c, "unknown exception");
  }
  return false;
}

}  // namespace pk
