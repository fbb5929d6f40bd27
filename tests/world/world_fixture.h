/*
 * Sets up a fresh registry and engine for each test. SetUp registers the types before the engine
 * is built on that registry, place() instantiates a prototype in it, and frames() steps it by
 * equal time steps. The clock is static, so it is reset on both sides of a test.
 */
#pragma once
// A bare engine with the world types registered, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/anim/anim_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/effects_types.h"
#include "platform/graphics/graphics_types.h"
#include "platform/ui/ui_types.h"
#include "world/world_types.h"

namespace pk {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGraphicsTypes(registry);
    registerUiTypes(registry);
    registerAnimTypes(registry);
    registerEffectsTypes(registry);
    registerWorldTypes(registry);
    Log::setEcho(false);
    Time::reset();
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
  }
  void TearDown() override {
    // The engine goes while the registry it was built on still exists.
    engine.reset();
    Time::reset();
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
  }
  Object* place(Object& proto) { return engine->instantiate(proto); }
  // Objects named `name` among the roots of the loaded scenes.
  int rootsNamed(const std::string& name) const {
    int n = 0;
    auto count = [&](const Scene& scene) {
      // A root already marked for removal doesn't count, even if the scene still lists it.
      for (const auto& root : scene.roots())
        if (root->name() == name && !root->pendingRemoval()) ++n;
    };
    for (const auto& scene : engine->scenes().loaded()) count(*scene);
    count(engine->scenes().persistent());
    return n;
  }

  Registry registry;
  std::unique_ptr<Engine> engine;
};

}  // namespace pk
