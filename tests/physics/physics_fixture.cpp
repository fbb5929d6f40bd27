/*
 * Builds a throwaway world on disk for one test and records what its trigger probes are told. The
 * constructor writes the scene files, registers the component types, then creates the engine and
 * physics world and loads the scene. Tests move objects, advance frames and read the events, which
 * are static and so shared by all live fixtures.
 */
#include "physics_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics_types.h"

namespace pk::testing {

void TriggerProbe::note(const char* what, Collider& other) {
  ++told;
  if (!recording) return;
  events.push_back(std::string(what) + " " + object().name() + "<-" + other.object().name());
}

// Noted before acting, so the enter is recorded even when the action destroys the probe's own
// object.
void TriggerProbe::onTriggerEnter(Collider& other) {
  note("Enter", other);
  switch (onEnter) {
    case OnEnter::Nothing:
      break;
    case OnEnter::Deactivate:
      object().setActive(false);
      break;
    case OnEnter::Destroy:
      Engine::current()->destroy(&object());
      break;
    case OnEnter::DestroyNow:
      Engine::current()->destroyImmediate(&object());
      break;
    case OnEnter::DisableCollider:
      object().getComponent<Collider>()->setEnabled(false);
      break;
    case OnEnter::SendOtherHome:
      other.object().setPosition(home);
      break;
  }
}

PhysicsFixture::PhysicsFixture(const std::string& objects, void (*registerMore)(Registry&)) {
  static std::atomic<int> serial{0};
  Log::setEcho(false);
  Time::reset();
  // The told count is not cleared here, so it runs on from one fixture to the next.
  TriggerProbe::events.clear();
  TriggerProbe::recording = true;
  // The process id separates test programs running at once, the serial the fixtures within one:
  // process 42 gets pk_physics_42_0, then pk_physics_42_1.
  dir_ = std::filesystem::temp_directory_path() /
         ("pk_physics_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  std::filesystem::create_directories(dir_ / "scenes");
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // engine reads them.
  std::ofstream(dir_ / "scenes/build.json") << R"({"scenes": ["World"]})";
  std::ofstream(dir_ / "scenes/World.json") << R"({"objects": )" << objects << "}";
  registerPhysicsTypes(registry_);
  registry_.add<TriggerProbe>("TriggerProbe");
  if (registerMore) registerMore(registry_);
  engine_ = std::make_unique<Engine>(registry_, dir_);
  world_ = std::make_unique<PhysicsWorld>(engine_.get());
  EXPECT_TRUE(engine_->scenes().readBuildList());
  EXPECT_TRUE(engine_->scenes().loadNow("World"));
}

PhysicsFixture::~PhysicsFixture() {
  engine_->scenes().unloadEverything();
  // The world goes before the engine whose pointer it was given.
  world_.reset();
  engine_.reset();
  std::filesystem::remove_all(dir_);
  Time::reset();
  Log::setEcho(true);
}

Object& PhysicsFixture::find(const std::string& path) {
  for (const auto& scene : engine_->scenes().loaded())
    for (const auto& root : scene->roots()) {
      if (root->name() == path) return *root;
      if (Object* o = root->findPath(path)) return *o;
    }
  ADD_FAILURE() << "no object " << path;
  // A reference cannot be null, so a missing object ends the test by throwing.
  throw std::runtime_error("no object " + path);
}

void PhysicsFixture::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->frame(dt);
}

}  // namespace pk::testing
