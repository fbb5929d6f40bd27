// Each registry is its own table: a test (or a relaunch) builds one, and a type registered in
// a registry that has gone is unknown again rather than a dangling description.
#include "platform/core/registry.h"

#include <gtest/gtest.h>

#include "platform/core/scene_loader.h"

namespace pk {
namespace {

// A component with one field per object, one class-wide field and one operation. `clicks` outlives
// every registry, so a test that changes it must put it back.
struct Gauge : Component {
  int level = 0;
  static inline int clicks = 0;
  void Click() { ++clicks; }
  static void describe(TypeBuilder<Gauge>& t) {
    t.field("level", &Gauge::level)
        .staticField("clicks", &Gauge::clicks)
        .op("Click", &Gauge::Click);
  }
};

TEST(Registry, TypesLiveAndDieWithTheirRegistry) {
  // Holds only if no registry that knows Gauge is still alive, as the type's slot is shared across
  // the process.
  ASSERT_EQ(typeInfoOf<Gauge>(), nullptr);
  {
    Registry registry;
    const TypeInfo& gauge = registry.add<Gauge>("Gauge");
    EXPECT_EQ(&registry.add<Gauge>("Gauge"), &gauge) << "a second add returns the same type";
    EXPECT_EQ(registry.find("Gauge"), &gauge);
    EXPECT_EQ(typeInfoOf<Gauge>(), &gauge);
    ASSERT_NE(gauge.findField("level"), nullptr);
    // The two are `level` and the static `clicks`; operations are not counted among the fields.
    EXPECT_EQ(gauge.fields.size(), 2u) << "registering twice must not describe twice";
  }
  EXPECT_EQ(typeInfoOf<Gauge>(), nullptr) << "the slot must not point into a freed registry";

  Registry fresh;
  EXPECT_EQ(fresh.find("Gauge"), nullptr) << "a new registry starts empty";
  EXPECT_NE(fresh.find("Object"), nullptr) << "the built-in Object type is always there";
}

// The inner registry takes over the type's slot while it lives, and its destruction must restore
// the outer description instead of clearing the slot.
TEST(Registry, NestedRegistryHandsTheTypeBack) {
  Registry outer;
  const TypeInfo& outerGauge = outer.add<Gauge>("Gauge");
  {
    Registry inner;
    const TypeInfo& innerGauge = inner.add<Gauge>("Gauge");
    EXPECT_NE(&innerGauge, &outerGauge);
    EXPECT_EQ(typeInfoOf<Gauge>(), &innerGauge);
  }
  EXPECT_EQ(typeInfoOf<Gauge>(), &outerGauge);
}

TEST(Registry, ResetStaticsRestoresClassWideFields) {
  // Set before registration, and to something other than the initial 0, so the reset proves it
  // restores the value found at registration: 3, then 4 after the click, then 3 again.
  Gauge::clicks = 3;
  Registry registry;
  const TypeInfo& gauge = registry.add<Gauge>("Gauge");
  Gauge g;
  gauge.findOp("Click")->call(&g, {});
  EXPECT_EQ(Gauge::clicks, 4);
  registry.resetStatics();
  EXPECT_EQ(Gauge::clicks, 3);
  Gauge::clicks = 0;
}

// Gauge's process-wide slot is filled throughout, so the second loader can fail only if it looks
// the name up in its own registry.
TEST(Registry, LoaderSeesOnlyItsOwnRegistry) {
  Registry withGauge, without;
  withGauge.add<Gauge>("Gauge");
  const std::string scene =
      R"({"objects": [{"name": "G", "components": [{"type": "Gauge", "level": 7}]}]})";
  std::string error;
  SceneLoader knows(withGauge, "."), doesNot(without, ".");
  auto loaded = knows.parseScene("g.json", scene, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(doesNot.parseScene("g.json", scene, error), nullptr);
  EXPECT_NE(error.find("unknown component type \"Gauge\""), std::string::npos) << error;
}

}  // namespace
}  // namespace pk
