#pragma once
// Component: behaviour attached to an Object. The engine calls the callbacks below; see
// engine.h for the order of a frame and the life of an object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/ref.h"

namespace pk {

class Object;
class Collider;
struct TypeInfo;
class Routine;
struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  const TypeInfo& type() const { return *type_; }
  bool hasType() const { return type_ != nullptr; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the state in which it gets updates.
  bool isActiveAndEnabled() const;

  // --- callbacks (defaults do nothing) ---
  // Once, when the object is first active in the hierarchy.
  virtual void awake() {}
  // Each time the component starts / stops receiving updates (enabled on an active object).
  virtual void onEnable() {}
  virtual void onDisable() {}
  // Once, before the component's first update.
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  // At the fixed physics step, and trigger contacts reported by the physics step.
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  // When the component is removed (only if it had woken).
  virtual void onDestroy() {}

  // --- helpers ---
  // Calls the operation `name` of this component after `seconds` of game time. A name that
  // does not resolve is logged here and nothing is scheduled.
  bool invoke(std::string_view name, float seconds);
  void cancelInvokes() { ++invokeEpoch_; }
  // Starts a routine owned by this component; it runs at once up to its first suspension and
  // stops when this component's object is deactivated or removed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

 private:
  friend class Object;
  friend class Engine;
  friend class RoutineRunner;
  friend class Scheduler;
  friend class ObjectCopier;
  friend class SceneFileReader;
  friend struct TypeInfo;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // onEnable delivered, onDisable not yet
  std::int32_t updateSlot_ = -1;
  std::int32_t lateUpdateSlot_ = -1;
  std::int32_t fixedUpdateSlot_ = -1;
  std::uint32_t routineCount_ = 0;
  std::uint32_t invokeEpoch_ = 0;  // bumped by cancelInvokes()
};

}  // namespace pk
