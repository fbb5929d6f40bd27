#pragma once
// A tiny world for physics tests: one scene written from JSON into a temporary asset folder,
// an engine and a physics world hooked to it, and frames advanced at a chosen step.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace pk::testing {

// Records trigger callbacks as "Enter A<-B" (callee object A, other collider's object B) and
// can act on its own object when told about an enter.
class TriggerProbe : public Component {
 public:
  static inline std::vector<std::string> events;
  static inline long told = 0;          // every callback, recorded or not
  static inline bool recording = true;  // off: count only (no strings built)
  enum class OnEnter { Nothing, Deactivate, Destroy, DestroyNow, DisableCollider, SendOtherHome };
  OnEnter onEnter = OnEnter::Nothing;
  glm::vec3 home{0.0f};  // where SendOtherHome puts the other collider's object (a respawn)

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override { note("Stay", other); }
  void onTriggerExit(Collider& other) override { note("Exit", other); }

  static void describe(TypeBuilder<TriggerProbe>&) {}

 private:
  void note(const char* what, Collider& other);
};

class PhysicsFixture {
 public:
  // `objects` is the JSON array of the scene's objects; `registerMore` adds test types.
  explicit PhysicsFixture(const std::string& objects, void (*registerMore)(Registry&) = nullptr);
  ~PhysicsFixture();

  Engine& engine() { return *engine_; }
  PhysicsWorld& world() { return *world_; }
  Object& find(const std::string& path);
  void frames(int n, float dt = 0.02f);

 private:
  std::filesystem::path dir_;
  Registry registry_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace pk::testing
