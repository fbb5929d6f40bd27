// Two engines in one process: each keeps its own handles, clock, live lists and delayed calls,
// and one can go while the other is in the middle of a frame.
#include "platform/core/engine_context.h"

#include <gtest/gtest.h>

#include "platform/core/active_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "tests/fixtures/fixture_components.h"

namespace pk {
namespace {

using fixture::InvokeProbe;

class TwoEnginesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
    first = start();
    second = start();
  }
  void TearDown() override {
    second.reset();
    first.reset();
    Log::setEcho(true);
  }
  std::unique_ptr<Engine> start() {
    auto engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
    EXPECT_TRUE(engine->scenes().readBuildList());
    EXPECT_TRUE(engine->scenes().loadNow("Lifecycle"));
    return engine;
  }
  static InvokeProbe& probe(Engine& engine) {
    auto* p = engine.scenes().findFirst<InvokeProbe>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  static const std::vector<Canvas*>& canvases(Engine& engine) {
    EngineContext::Use use(engine.context());
    return ActiveList<Canvas>::items();
  }
  Registry registry;
  std::unique_ptr<Engine> first, second;
};

TEST_F(TwoEnginesTest, EachKeepsItsOwnObjectsListsAndClock) {
  ASSERT_NE(&first->context(), &second->context());
  // Each scene's objects live in their own engine's table and lists.
  InvokeProbe& a = probe(*first);
  InvokeProbe& b = probe(*second);
  EXPECT_EQ(&a.context(), &first->context());
  EXPECT_EQ(&b.context(), &second->context());
  ASSERT_EQ(canvases(*first).size(), 1u);
  ASSERT_EQ(canvases(*second).size(), 1u);
  EXPECT_EQ(&canvases(*first)[0]->context(), &first->context());
  EXPECT_EQ(&canvases(*second)[0]->context(), &second->context());

  // The same delay on two clocks that advance at different rates.
  a.Schedule(1.0f);
  b.Schedule(1.0f);
  for (int i = 0; i < 3; ++i) {
    first->frame(0.5f);
    second->frame(0.1f);
  }
  EXPECT_DOUBLE_EQ(first->context().time().time, 1.5);
  EXPECT_NEAR(second->context().time().time, 0.3, 1e-6);
  EXPECT_EQ(first->context().time().frameCount, 3u);
  EXPECT_EQ(second->context().time().frameCount, 3u);
  EXPECT_EQ(a.fired, 1);
  EXPECT_EQ(b.fired, 0) << "the second engine's delay must run on its own clock";

  // A time scale set while one engine runs stays with that engine.
  {
    EngineContext::Use use(first->context());
    Time::setTimeScale(0.0f);
  }
  second->frame(0.1f);
  EXPECT_FLOAT_EQ(second->context().time().timeScale, 1.0f);
  EXPECT_NEAR(second->context().time().time, 0.4, 1e-6);
}

TEST_F(TwoEnginesTest, OneDestroyedWhileTheOtherRunsLeavesTheOtherIntact) {
  InvokeProbe& b = probe(*second);
  const Ref<InvokeProbe> firstProbe(&probe(*first));
  const Ref<InvokeProbe> secondProbe(&b);
  b.Schedule(1.0f);
  second->frame(0.25f);
  const std::size_t secondHandles = second->context().handles().size();
  Canvas* secondCanvas = canvases(*second).at(0);

  // The first engine goes from inside the second one's frame.
  Engine* runningDuringRender = nullptr;
  second->render = [&] {
    runningDuringRender = Engine::current();
    first.reset();
  };
  second->frame(0.25f);
  second->render = nullptr;
  EXPECT_EQ(runningDuringRender, second.get());
  EXPECT_EQ(first, nullptr);

  EXPECT_FALSE(firstProbe) << "a handle into the destroyed engine must read empty";
  EXPECT_EQ(secondProbe.get(), &b);
  EXPECT_EQ(second->context().handles().size(), secondHandles);
  ASSERT_EQ(canvases(*second).size(), 1u);
  EXPECT_EQ(canvases(*second)[0], secondCanvas);
  EXPECT_DOUBLE_EQ(second->context().time().time, 0.5);
  EXPECT_EQ(second->context().time().frameCount, 2u);

  // Its clock and delayed calls go on where they were.
  second->frame(0.25f);
  EXPECT_EQ(b.fired, 0);
  second->frame(0.25f);
  EXPECT_EQ(b.fired, 1);
  EXPECT_EQ(Engine::current(), second.get()) << "the engine current before the frame stays so";
}

TEST_F(TwoEnginesTest, AnObjectKeptPastItsEngineStillLeavesSafely) {
  std::unique_ptr<Object> kept;
  {
    EngineContext::Use use(first->context());
    kept = std::make_unique<Object>("kept");
  }
  const Handle keptHandle = kept->handle();
  EXPECT_EQ(&kept->context(), &first->context());
  first.reset();
  // Its context outlives the engine until this last object of it goes.
  EXPECT_EQ(HandleTable::get(keptHandle), kept.get());
  kept.reset();
  EXPECT_EQ(HandleTable::get(keptHandle), nullptr);
  second->frame(0.1f);
  EXPECT_NE(second->scenes().findFirst<InvokeProbe>(), nullptr);
}

TEST(HandleTableAcrossContexts, AHandleNeverNamesAnotherTablesOccupant) {
  // Objects made with no engine and in an engine, in slots that may share an index: each
  // handle finds only its own object, whichever context is active.
  Registry registry;
  Log::setEcho(false);
  auto loose = std::make_unique<Object>("loose");
  auto engine = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
  std::unique_ptr<Object> inside;
  {
    EngineContext::Use use(engine->context());
    inside = std::make_unique<Object>("inside");
  }
  EXPECT_NE(&loose->context(), &inside->context());
  EXPECT_NE(loose->handle(), inside->handle());
  for (EngineContext* active : {&EngineContext::spare(), &engine->context()}) {
    EngineContext::Use use(*active);
    EXPECT_EQ(HandleTable::get(loose->handle()), loose.get());
    EXPECT_EQ(HandleTable::get(inside->handle()), inside.get());
  }
  const Handle gone = inside->handle();
  inside.reset();
  EXPECT_EQ(HandleTable::get(gone), nullptr);
  engine.reset();
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
