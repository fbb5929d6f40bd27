// Engine mechanics that are easiest to show in process: handles, removal, copies, reparenting,
// delayed calls and routines driven frame by frame.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/log.h"
#include "platform/core/object_copy.h"
#include "platform/core/time.h"
#include "platform/ui/ui_rect.h"
#include "tests/fixtures/fixture_components.h"

namespace pk {
namespace {

using fixture::LifecycleProbe;
using fixture::RoutineProbe;
using fixture::SpawnProbe;

// Each test gets a fresh registry and an engine with the "Lifecycle" scene loaded. Clock, event
// log and log echo are shared by the whole process, so SetUp resets the first two and TearDown
// turns echo back on.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Types must be registered before the scene loads, because the loader rejects component types
    // its registry does not know.
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
    Time::reset();
    LifecycleProbe::events.clear();
    engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    ASSERT_TRUE(engine->scenes().readBuildList());
    ASSERT_TRUE(engine->scenes().loadNow("Lifecycle"));
  }
  void TearDown() override {
    // The engine goes first, while echo is still off and the registry it was built from is still
    // alive.
    engine.reset();
    Log::setEcho(true);
  }
  template <class T>
  T* find() {
    return engine->scenes().findFirst<T>();
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
  }
  Registry registry;
  std::unique_ptr<Engine> engine;
};

// A handle is a slot index plus a generation. Freeing `a` releases the slot and `b` reuses it, so
// only the changed generation tells the two owners apart.
TEST(HandleTable, ReusedSlotsDoNotReviveOldHandles) {
  auto a = std::make_unique<Object>("a");
  const Handle old = a->handle();
  Ref<Object> ref(a.get());
  a.reset();
  EXPECT_FALSE(ref);
  auto b = std::make_unique<Object>("b");  // takes the freed slot
  EXPECT_EQ(b->handle().index, old.index);
  EXPECT_NE(b->handle().generation, old.generation);
  EXPECT_FALSE(ref) << "a stale handle must not see the slot's new owner";
  EXPECT_EQ(HandleTable::get(old), nullptr);
}

TEST_F(EngineTest, RefsToRemovedChildrenAndComponentsReadEmpty) {
  auto* spawner = find<SpawnProbe>();
  ASSERT_NE(spawner, nullptr);
  spawner->Spawn();
  Ref<Object> copy = spawner->spawned;
  auto* linker = copy->getComponent<fixture::Linker>();
  ASSERT_NE(linker, nullptr);
  // These refs are copied out now because `linker` is a raw pointer into the copy and dangles once
  // the frame removes it.
  Ref<Object> inner = linker->other;
  Ref<Text> label = linker->label;
  ASSERT_TRUE(inner && label);
  engine->destroy(copy.get());
  EXPECT_TRUE(copy) << "removal waits for the end of the frame";
  frames(1);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(inner);
  EXPECT_FALSE(label);
}

// Removing i0, i1 and i3 of six covers neighbours and a gap: a loop that erased by index without
// allowing for the shift would skip i1 or take the wrong item.
TEST_F(EngineTest, RemovingSiblingsKeepsTheRestInOrderAndCallsBackOnce) {
  Object proto("Item");
  proto.addComponent<LifecycleProbe>();
  Object holderProto("Holder");
  Object* holder = engine->instantiate(holderProto);
  std::vector<Object*> items;
  for (int i = 0; i < 6; ++i) {
    Object* o = engine->instantiate(proto, holder);
    o->setName("i" + std::to_string(i));
    // All six are copies of one prototype, so each needs its own label before its events can be
    // told apart.
    o->getComponent<LifecycleProbe>()->label = o->name();
    items.push_back(o);
  }
  frames(1);
  // Drops the events from creation and the first frame, leaving only those of the removal.
  LifecycleProbe::events.clear();
  // First child first, a gap, and a component destroyed along with its own object.
  engine->destroy(items[0]);
  engine->destroy(items[1]);
  engine->destroy(items[3]);
  // i3's probe is now queued twice, by itself and through its object, yet the expected text holds
  // a single disable and destroy for it.
  engine->destroy(items[3]->getComponent<LifecycleProbe>());
  frames(1);
  EXPECT_EQ(LifecycleProbe::events,
            "i0:disable,i0:destroy,i1:disable,i1:destroy,i3:disable,i3:destroy");
  std::vector<std::string> left;
  for (const auto& c : holder->children()) left.push_back(c->name());
  EXPECT_EQ(left, (std::vector<std::string>{"i2", "i4", "i5"}));
}

// The child is reachable for removal twice, from its own request and through its parent's subtree.
// Its callbacks must come once, and before the parent's.
TEST_F(EngineTest, AChildRemovedWithItsParentHearsOnDestroyOnce) {
  Object proto("Parent");
  proto.addComponent<LifecycleProbe>()->label = "p";
  Object* parent = engine->instantiate(proto);
  Object* child = engine->instantiate(proto, parent);
  child->getComponent<LifecycleProbe>()->label = "c";
  frames(1);
  LifecycleProbe::events.clear();
  engine->destroy(child);  // the child first, then its parent, in the same frame
  engine->destroy(parent);
  // Taking a ref after the destroy call still works, since the object lives until the frame ends.
  Ref<Object> gone(child);
  frames(1);
  EXPECT_EQ(LifecycleProbe::events, "c:disable,c:destroy,p:disable,p:destroy");
  EXPECT_FALSE(gone);
}

// `other` and `label` point inside the cloned tree, so the copy's links must lead to its own Child
// and Label. `prefab` points outside the spawner's tree and must stay as it was.
TEST_F(EngineTest, CopiesRemapInternalReferencesAndKeepExternalOnes) {
  auto* spawner = find<SpawnProbe>();
  Object* proto = spawner->prefab.get();
  ASSERT_NE(proto, nullptr);
  auto copy = cloneTree(*proto);
  auto* protoLinker = proto->getComponent<fixture::Linker>();
  auto* copyLinker = copy->getComponent<fixture::Linker>();
  EXPECT_EQ(protoLinker->other.get(), proto->findChild("Child"));
  EXPECT_EQ(copyLinker->other.get(), copy->findChild("Child"));
  EXPECT_EQ(copyLinker->label.get(), copy->findPath("Child/Label")->getComponent<Text>());
  // A reference leaving the copied tree keeps its target.
  auto* spawnerCopy = cloneTree(spawner->object()).release();
  // Takes back the ownership that release() gave up, so the copy is freed when the test ends.
  std::unique_ptr<Object> owned(spawnerCopy);
  EXPECT_EQ(spawnerCopy->getComponent<SpawnProbe>()->prefab.get(), proto);
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPose) {
  Object* a = engine->scenes().activeScene()->findRoot("A");
  Object* d = engine->scenes().activeScene()->findRoot("D");
  // D is both moved and turned, so A's local pose has to change for its world pose to stay. With D
  // at the origin the check would pass even without any conversion.
  d->setLocalPosition({10, 0, 0});
  d->setLocalEulerAngles({0, 90, 0});
  a->setLocalPosition({1, 2, 3});
  const glm::vec3 before = a->position();
  a->setParent(d, true);
  EXPECT_EQ(a->parent(), d);
  // Compared with a tolerance because the pose passes through float rotation arithmetic.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a->position(), before, 1e-4f)));
  EXPECT_EQ(d->findChild("A"), a);
  // A cycle is refused.
  d->setParent(a, true);
  // A is already D's child, so putting D under A would close a loop; D stays a root.
  EXPECT_EQ(d->parent(), nullptr);
}

TEST_F(EngineTest, DelayedCallsFireInDueOrderAndSkipRemovedTargets) {
  auto* invoker = find<fixture::InvokeProbe>();
  // The later call is scheduled first, so a queue that looked only at its oldest entry would fire
  // nothing by 0.117 s.
  invoker->Schedule(0.5f);
  invoker->Schedule(0.1f);
  frames(3);  // 0.05 s
  EXPECT_EQ(invoker->fired, 0);
  frames(4);  // 0.117 s
  EXPECT_EQ(invoker->fired, 1);
  engine->destroy(&invoker->object());
  // This frame ends at about 0.133 s and removes the target well before the 0.5 s call is due. The
  // 60 frames after it pass that time, and the call must leave the queue even though it has no
  // target.
  frames(1);
  frames(60);  // the 0.5 s call finds its component gone: nothing happens, nothing crashes
  EXPECT_EQ(engine->scheduler().pending(), 0u);
}

TEST_F(EngineTest, RoutineOwnerRemovalStopsItsRoutines) {
  auto* probe = find<RoutineProbe>();
  probe->StartTicker();
  probe->StartWait(10.0f);
  EXPECT_EQ(engine->routines().active(), 2u);
  // The second routine waits 10 s and cannot finish within one frame, so a count of zero can only
  // come from losing its owner.
  engine->destroy(&probe->object());
  frames(1);
  EXPECT_EQ(engine->routines().active(), 0u);
}

TEST_F(EngineTest, ObjectsWithoutUpdatingComponentsCostNothingPerFrame) {
  // Only components that override update() are in the update list.
  const std::size_t before = engine->updatingCount();
  Object* holder = engine->scenes().activeScene()->findRoot("Spawner");
  for (int i = 0; i < 50; ++i) holder->addComponent<fixture::Linker>();
  // The count is compared with its earlier value because the loaded scene may have updating
  // components of its own. No frame runs in between, so adding a component must take effect on the
  // list at once.
  EXPECT_EQ(engine->updatingCount(), before);
  holder->addComponent<LifecycleProbe>();
  EXPECT_EQ(engine->updatingCount(), before + 1);
}

// One row of the layout table. Rows are filled by position, so the order of the fields here
// matters.
struct BoxCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  glm::vec2 wantMin, wantMax;
};

// Size is added to the span between the anchors, and the pivot says which point of the box sits at
// the anchor plus position. Bottom-right: anchor (1280, 720) plus (-10, -10) puts the box's max
// corner at (1270, 710), and a size of 100 by 50 puts min at (1170, 660). Stretch: the span 1280
// by 720 less 40 each way is 1240 by 680, centred on (640, 360), which gives (20, 20) to (1260,
// 700).
TEST(UiRect, BoxesFollowAnchorsPivotAndSize) {
  const UiBox parent{{0, 0}, {1280, 720}};
  const BoxCase cases[] = {
      {"centred point",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {540, 310},
       {740, 410}},
      {"top-left inset", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30}, {120, 80}},
      {"bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660}, {1270, 710}},
      {"stretch with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -40},
       {20, 20},
       {1260, 700}},
  };
  for (const BoxCase& c : cases) {
    UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    const UiBox b = r.boxIn(parent);
    // Exact comparison works because whole numbers and halves of this size have no rounding in
    // float.
    EXPECT_EQ(b.min, c.wantMin) << c.name;
    EXPECT_EQ(b.max, c.wantMax) << c.name;
  }
}

}  // namespace
}  // namespace pk
