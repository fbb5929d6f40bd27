// The engine's typed events: listeners in connection order, changes made while an event is being
// told, and listeners that belong to one engine only (the registry's engine setups).
#include "platform/core/events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace pk {
namespace {

struct Ping {
  int n = 0;
};
struct Pong {
  std::string text;
};

TEST(Events, ListenersRunInConnectionOrderAndOnlyForTheirType) {
  Events events;
  std::vector<std::string> log;
  events.emit(Ping{0});  // no listener yet: nothing happens
  events.listen<Ping>([&](const Ping& p) { log.push_back("a" + std::to_string(p.n)); });
  events.listen<Pong>([&](const Pong& p) { log.push_back("pong " + p.text); });
  events.listen<Ping>([&](const Ping& p) { log.push_back("b" + std::to_string(p.n)); });
  events.emit(Ping{1});
  events.emit(Pong{"x"});
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "pong x"}));
  EXPECT_EQ(events.listenerCount<Ping>(), 2u);
  EXPECT_EQ(events.listenerCount<Pong>(), 1u);
}

TEST(Events, ChangesDuringAnEmitTakeEffectSafely) {
  Events events;
  std::vector<std::string> log;
  Connection second;
  ScopedConnection late;
  events.listen<Ping>([&](const Ping& p) {
    log.push_back("first " + std::to_string(p.n));
    second.disconnect();  // not called again, even in this emit
    if (!late.connected())
      late =
          events.listen<Ping>([&](const Ping& q) { log.push_back("late " + std::to_string(q.n)); });
  });
  second = events.listen<Ping>([&](const Ping&) { log.push_back("second"); });
  events.emit(Ping{1});
  events.emit(Ping{2});
  late.disconnect();
  events.emit(Ping{3});
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "late 2", "first 3"}));
}

TEST(Events, AListenerThatDisconnectsItselfIsNotCalledAgain) {
  Events events;
  int calls = 0;
  Connection self;
  self = events.listen<Ping>([&](const Ping&) {
    ++calls;
    self.disconnect();
  });
  events.emit(Ping{});
  events.emit(Ping{});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(events.listenerCount<Ping>(), 0u);
}

TEST(Events, AConnectionOutlivingItsEventsIsHarmless) {
  Connection c;
  {
    Events events;
    c = events.listen<Ping>([](const Ping&) {});
  }
  c.disconnect();
  EXPECT_FALSE(c.connected());
}

std::vector<std::string>& setupLog() {
  static std::vector<std::string> log;
  return log;
}

TEST(Events, EachEngineGetsItsOwnListenersFromTheRegistrysSetups) {
  setupLog().clear();
  Registry registry;
  registry.addEngineSetup("test", [](Engine& engine) {
    Engine* self = &engine;
    engine.events().listen<Ping>([self](const Ping& p) {
      setupLog().push_back((self == Engine::current() ? "current " : "other ") +
                           std::to_string(p.n));
    });
  });
  registry.addEngineSetup("other", [](Engine&) { setupLog().push_back("replaced"); });
  registry.addEngineSetup("other", [](Engine&) {});  // registered again: replaces, not doubled
  auto first = std::make_unique<Engine>(registry, FIXTURE_ASSETS);
  Engine second(registry, FIXTURE_ASSETS);          // now the current one
  registry.addEngineSetup("test", [](Engine&) {});  // a later replacement leaves these engines be
  ASSERT_EQ(first->events().listenerCount<Ping>(), 1u);
  ASSERT_EQ(second.events().listenerCount<Ping>(), 1u);
  first->events().emit(Ping{1});
  emitEvent(Ping{2});  // the current engine's listeners only
  first.reset();
  emitEvent(Ping{3});
  EXPECT_EQ(setupLog(), (std::vector<std::string>{"other 1", "current 2", "current 3"}));
}

}  // namespace
}  // namespace pk
