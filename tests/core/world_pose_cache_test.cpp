// World poses are cached per object until it or an ancestor moves: after any change anywhere in
// a chain, every cached value must equal the one composed afresh from the local values.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace pk {
namespace {

// Each step up the chain multiplies the parent's matrix in from the left, which gives root * ... *
// parent * local. Only local values and parent links are read, not the world getters, so a stale
// cache cannot slip into the expected value.
glm::mat4 composed(const Object& o) {
  glm::mat4 m = o.localMatrix();
  for (const Object* p = o.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// Multiplies the rotations on their own instead of taking them out of composed(): scale, and the
// shear that uneven scale makes above a turned child, would spoil a quaternion taken from the
// matrix.
glm::quat composedRotation(const Object& o) {
  glm::quat q = o.localRotation();
  for (const Object* p = o.parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

// Holds the chain root > middle > leaf and a separate root, other, to move parts of the chain
// under. The members are public because the case tables reach them through a WorldPoseCacheTest&,
// and a test body, being in a derived class, may not touch protected members that way.
class WorldPoseCacheTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::setEcho(false);
    engine = std::make_unique<Engine>(registry, ".");
    root = engine->adopt(std::make_unique<Object>("root"));
    middle = engine->adopt(std::make_unique<Object>("middle"), root);
    leaf = engine->adopt(std::make_unique<Object>("leaf"), middle);
    other = engine->adopt(std::make_unique<Object>("other"));
    root->setLocalPosition({1, 2, 3});
    root->setLocalEulerAngles({0, 90, 0});
    middle->setLocalPosition({0, 1, 4});
    middle->setLocalScale({2, 2, 2});
    // The chain mixes moves, turns and a scale, which do not commute, so composing in the wrong
    // order gives a different leaf pose instead of passing by luck.
    middle->setLocalEulerAngles({30, 0, 0});
    leaf->setLocalPosition({0.5f, 0, -1});
    other->setLocalPosition({-5, 0, 0});
    other->setLocalEulerAngles({0, 0, 45});
  }
  void TearDown() override {
    // The objects were handed to the engine as unique_ptrs, so the four raw pointers must not be
    // used from here until the next SetUp().
    engine.reset();
    Log::setEcho(true);
  }
  // Reads every world value, so the caches are filled before a change.
  void readAll() {
    for (Object* o : {root, middle, leaf, other}) {
      (void)o->worldMatrix();
      (void)o->position();
      (void)o->rotation();
      o->setPosition(o->position());  // a set under the cached parent values
    }
  }
  void expectFresh(const char* change) {
    for (const Object* o : {root, middle, leaf, other}) {
      const glm::mat4 want = composed(*o);
      // glm matrices are stored by column: want[c] is a column, and want[3] holds the translation
      // that the position is checked against.
      for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(glm::all(glm::epsilonEqual(o->worldMatrix()[c], want[c], 1e-4f)))
            << change << ": world matrix of " << o->name();
      EXPECT_TRUE(glm::all(glm::epsilonEqual(o->position(), glm::vec3(want[3]), 1e-4f)))
          << change << ": position of " << o->name();
      const glm::quat q = composedRotation(*o);
      // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot
      // product is the cosine of half the angle between them, so 1e-5 lets about half a degree
      // through.
      EXPECT_NEAR(std::abs(glm::dot(o->rotation(), q)), 1.0f, 1e-5f)
          << change << ": rotation of " << o->name();
    }
  }
  // Declared before the engine, which is built from it, so that it is destroyed after it. The same
  // registry serves each engine a test rebuilds.
  Registry registry;
  std::unique_ptr<Engine> engine;
  Object *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(WorldPoseCacheTest, EveryKindOfChangeReachesTheCachedValuesBelowIt) {
  const struct {
    const char* name;
    // Takes the fixture as an argument rather than capturing objects, because SetUp() replaces all
    // four between cases.
    std::function<void(WorldPoseCacheTest&)> change;
  } cases[] = {
      {"root local position",
       [](auto& t) {
         t.root->setLocalPosition({4, 0, 0});
       }},
      {"root local rotation",
       [](auto& t) { t.root->setLocalRotation(glm::quat(glm::vec3(0.3f, 0.2f, 0.1f))); }},
      {"root euler angles",
       [](auto& t) {
         t.root->setLocalEulerAngles({10, 20, 30});
       }},
      {"middle local scale",
       [](auto& t) {
         t.middle->setLocalScale({1, 3, 1});
       }},
      {"middle world position",
       [](auto& t) {
         // expectFresh() holds the cache against the local values, not against this target; where
         // a world position lands is checked in SettingAWorldPositionLandsThereUnderAnyParent.
         t.middle->setPosition({7, 7, 7});
       }},
      {"middle world rotation",
       [](auto& t) { t.middle->setRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f))); }},
      {"leaf world position",
       [](auto& t) {
         t.leaf->setPosition({0, 0, 0});
       }},
      {"middle moved under other, world kept", [](auto& t) { t.middle->setParent(t.other); }},
      {"middle moved under other, local kept",
       [](auto& t) { t.middle->setParent(t.other, false); }},
      {"leaf made a root", [](auto& t) { t.leaf->setParent(nullptr); }},
      {"other moved after taking middle",
       [](auto& t) {
         t.middle->setParent(t.other);
         // These reads compose middle and leaf through other, so the move that follows has to
         // reach them by the new link, not by the one to root.
         t.readAll();
         t.other->setLocalPosition({0, -3, 0});
       }},
      {"two changes in a row without reads",
       [](auto& t) {
         // The second change meets a chain that has changed but was not read since, so a shortcut
         // that skips objects already out of date must still end with right values.
         t.root->setLocalPosition({9, 9, 9});
         t.middle->setLocalPosition({1, 1, 1});
       }},
  };
  for (const auto& c : cases) {
    // gtest has already run SetUp() once, so that scene is dropped first; each case then starts
    // from the same poses, whatever the case before did to them.
    TearDown();
    SetUp();
    readAll();
    c.change(*this);
    expectFresh(c.name);
  }
}

TEST_F(WorldPoseCacheTest, ReparentingKeepsTheWorldPoseAcrossTheCache) {
  readAll();
  const glm::vec3 before = leaf->position();
  leaf->setParent(other, true);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf->position(), before, 1e-4f)));
  // other is a root, so adding 10 to its local y moves everything below it by 10 in world y,
  // whatever its own turn of 45 is.
  other->setLocalPosition(other->localPosition() + glm::vec3(0, 10, 0));
  EXPECT_NEAR(leaf->position().y, before.y + 10.0f, 1e-3f);
}

TEST_F(WorldPoseCacheTest, AnInstantiatedCopyIsPlacedWhereAsked) {
  readAll();
  // The quaternion is given w first, so this is no rotation. The point is meant in world space
  // although the parent, middle, is itself moved, turned and scaled.
  Object* copy = engine->instantiate(*leaf, glm::vec3(3, 4, 5), glm::quat(1, 0, 0, 0), middle);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->position(), glm::vec3(3, 4, 5), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->worldMatrix()[3], composed(*copy)[3], 1e-4f)));
}

TEST_F(WorldPoseCacheTest, SettingAWorldPositionLandsThereUnderAnyParent) {
  const struct {
    const char* name;
    std::function<void(WorldPoseCacheTest&)> parentPose;  // of `middle`, the leaf's parent
  } cases[] = {
      {"as set up (rotated root, scaled and tilted middle)", [](auto&) {}},
      {"no rotation, no scale",
       [](auto& t) {
         // With turns and scale gone, middle stands at (1,2,3) + (0,1,4) = (1,3,7), so putting the
         // leaf at the world origin takes a local position of (-1,-3,-7).
         t.root->setLocalEulerAngles({0, 0, 0});
         t.middle->setLocalEulerAngles({0, 0, 0});
         t.middle->setLocalScale({1, 1, 1});
       }},
      {"scaled unevenly and turned twice",
       [](auto& t) {
         t.middle->setLocalScale({0.5f, 3, 2});
         t.middle->setLocalEulerAngles({20, -70, 10});
       }},
      {"under a parent of its own moved elsewhere", [](auto& t) { t.middle->setParent(t.other); }},
  };
  const glm::vec3 targets[] = {{0, 0, 0}, {3, -2, 7.5f}, {-40, 12, 0.25f}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    c.parentPose(*this);
    for (const glm::vec3& target : targets) {
      // Fills the caches again for each target, so the set works from cached parent values and
      // from wherever the last target left the leaf.
      readAll();
      leaf->setPosition(target);
      EXPECT_TRUE(glm::all(glm::epsilonEqual(leaf->position(), target, 1e-3f)))
          << c.name << ": leaf at " << target.x << " " << target.y << " " << target.z;
      // The check above would also pass if the setter merely stored the target as the cached
      // position; this one proves that the local position was worked out to match.
      EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::vec3(composed(*leaf)[3]), target, 1e-3f)))
          << c.name << ": composed afresh";
    }
  }
}

TEST_F(WorldPoseCacheTest, ANewObjectNeverReadsTheCacheOfOneGoneBefore) {
  // Cached poses are reused once their object goes: each new object must compose its own.
  for (int round = 0; round < 3; ++round) {
    Object* gone = engine->instantiate(*leaf, middle);
    // Far from where a fresh object belongs: 100 along x under middle, whose scale is 2, is 200
    // units away, so a pose left over from this object could not pass for the new one's.
    gone->setLocalPosition({100.0f + round, 0, 0});
    (void)gone->worldMatrix();
    (void)gone->rotation();
    // Destroyed at once, before the next object is made, so that whatever held its cached pose can
    // be taken over by that object.
    engine->destroyImmediate(gone);
    Object* fresh = engine->instantiate(*leaf, other);
    fresh->setLocalEulerAngles({0, 10.0f * round, 0});
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(fresh->position(), glm::vec3(composed(*fresh)[3]), 1e-4f)))
        << "round " << round;
    EXPECT_NEAR(std::abs(glm::dot(fresh->rotation(), composedRotation(*fresh))), 1.0f, 1e-5f)
        << "round " << round;
  }
}

}  // namespace
}  // namespace pk
