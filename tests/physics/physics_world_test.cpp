// Trigger tracking, removal during callbacks, ray casts and refused collider data, each on a
// world of a floor, a trigger zone and a kinematic body moved by hand between steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pk::testing {
namespace {

using Events = std::vector<std::string>;

const char* kWorld = R"([
  {"name": "Floor", "components": [{"type": "Collider", "size": [20, 0.2, 20]}]},
  {"name": "Zone", "position": [0, 1, 5], "tag": "point", "components": [
    {"type": "Collider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerProbe"}]},
  {"name": "Body", "position": [0, 1, 0], "components": [
    {"type": "Collider", "shape": "sphere", "radius": 0.5, "kinematic": true},
    {"type": "TriggerProbe"}]},
  {"name": "Crate", "position": [0, 1, 5], "components": [
    {"type": "Collider", "size": [0.5, 0.5, 0.5]}, {"type": "TriggerProbe"}]}
])";

class TriggerTracking : public ::testing::Test {
 protected:
  PhysicsFixture w{kWorld};
  Object& body = w.find("Body");
  // Puts the body at z, runs one fixed step and returns what it reported.
  Events stepAt(float z) {
    TriggerProbe::events.clear();
    body.setPosition({0.0f, 1.0f, z});
    w.frames(1);
    return TriggerProbe::events;
  }
};

TEST_F(TriggerTracking, EnterStayExitOnBothObjectsAndEnterAgain) {
  EXPECT_EQ(stepAt(0.0f), Events{});
  // Inside the padded bounds but not touching: nothing yet.
  EXPECT_EQ(stepAt(3.45f), Events{});
  EXPECT_EQ(stepAt(3.6f), (Events{"Enter Body<-Zone", "Enter Zone<-Body"}));
  EXPECT_EQ(stepAt(4.0f), (Events{"Stay Body<-Zone", "Stay Zone<-Body"}));
  EXPECT_EQ(stepAt(6.45f), (Events{"Stay Body<-Zone", "Stay Zone<-Body"}));
  EXPECT_EQ(stepAt(6.55f), (Events{"Exit Body<-Zone", "Exit Zone<-Body"}));
  EXPECT_EQ(stepAt(10.0f), Events{});
  EXPECT_EQ(stepAt(5.0f), (Events{"Enter Body<-Zone", "Enter Zone<-Body"}));
  // The static crate inside the zone never reports, and the body's tag reaches the zone.
  EXPECT_EQ(w.world().touchingPairCount(), 1u);
}

TEST_F(TriggerTracking, NoStepNoCallbackWhileTimeStands) {
  Time::setTimeScale(0.0f);
  EXPECT_EQ(stepAt(5.0f), Events{});
  Time::setTimeScale(1.0f);
  EXPECT_EQ(stepAt(5.0f), (Events{"Enter Body<-Zone", "Enter Zone<-Body"}));
}

TEST(TriggerMovement, AKinematicZoneMovingOntoTheBodyEnters) {
  PhysicsFixture w{R"([
    {"name": "Drone", "position": [0, 1, 5], "components": [
      {"type": "Collider", "shape": "cylinder", "radius": 0.5, "height": 1, "isTrigger": true,
       "kinematic": true}, {"type": "TriggerProbe"}]},
    {"name": "Body", "position": [0, 1, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "kinematic": true},
      {"type": "TriggerProbe"}]}])"};
  w.frames(2);
  EXPECT_EQ(TriggerProbe::events, Events{});
  w.find("Drone").setPosition({0.0f, 1.0f, 0.7f});
  w.frames(1);
  EXPECT_EQ(TriggerProbe::events, (Events{"Enter Body<-Drone", "Enter Drone<-Body"}));
}

struct RemovalCase {
  const char* actor;  // the object whose probe acts on its first enter
  TriggerProbe::OnEnter action;
  bool canComeBack;  // activating / enabling again brings it back
};

class RemovalInCallback : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalInCallback, LeavesWithoutExitAndSkipsWhatIsDue) {
  const RemovalCase& rc = GetParam();
  PhysicsFixture w{kWorld};
  Object& actor = w.find(rc.actor);
  actor.getComponent<TriggerProbe>()->onEnter = rc.action;
  w.find("Body").setPosition({0.0f, 1.0f, 5.0f});
  w.frames(1);
  const bool bodyActs = std::string(rc.actor) == "Body";
  // The body is told first; when it removes itself the zone's side of the pair is skipped.
  const Events first =
      bodyActs ? Events{"Enter Body<-Zone"} : Events{"Enter Body<-Zone", "Enter Zone<-Body"};
  EXPECT_EQ(TriggerProbe::events, first);
  w.frames(3);
  EXPECT_EQ(TriggerProbe::events, first) << "a removed collider leaves without an exit";
  EXPECT_EQ(w.world().touchingPairCount(), 0u);
  if (!rc.canComeBack) return;
  TriggerProbe::events.clear();
  actor.getComponent<TriggerProbe>()->onEnter = TriggerProbe::OnEnter::Nothing;
  actor.setActive(true);
  actor.getComponent<Collider>()->setEnabled(true);
  w.frames(1);
  EXPECT_EQ(TriggerProbe::events, (Events{"Enter Body<-Zone", "Enter Zone<-Body"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RemovalInCallback,
    ::testing::Values(RemovalCase{"Zone", TriggerProbe::OnEnter::Deactivate, true},
                      RemovalCase{"Zone", TriggerProbe::OnEnter::DisableCollider, true},
                      RemovalCase{"Zone", TriggerProbe::OnEnter::Destroy, false},
                      RemovalCase{"Zone", TriggerProbe::OnEnter::DestroyNow, false},
                      RemovalCase{"Body", TriggerProbe::OnEnter::Deactivate, true},
                      RemovalCase{"Body", TriggerProbe::OnEnter::DestroyNow, false}));

TEST(Raycast, ClosestHitWithPointNormalAndObject) {
  PhysicsFixture w{kWorld};
  struct Case {
    glm::vec3 origin, direction;
    float maxDistance;
    bool hitTriggers;
    const char* object;  // nullptr: no hit
    glm::vec3 point, normal;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      // straight down onto the floor's top face
      {{1, 5, 1}, {0, -1, 0}, inf, false, "Floor", {1, 0.1f, 1}, {0, 1, 0}},
      // an unlimited ray from far away, not normalised
      {{0, 1, -5000}, {0, 0, 3}, inf, false, "Body", {0, 1, -0.5f}, {0, 0, -1}},
      // the nearer of two solids: the body before the crate
      {{0, 1, -3}, {0, 0, 1}, inf, false, "Body", {0, 1, -0.5f}, {0, 0, -1}},
      // triggers are passed through unless asked for
      {{0, 1, 10}, {0, 0, -1}, inf, false, "Crate", {0, 1, 5.25f}, {0, 0, 1}},
      {{0, 1, 10}, {0, 0, -1}, inf, true, "Zone", {0, 1, 6}, {0, 0, 1}},
      // too short, pointing away, degenerate
      {{1, 5, 1}, {0, -1, 0}, 4.0f, false, nullptr, {}, {}},
      {{1, 5, 1}, {0, 1, 0}, inf, false, nullptr, {}, {}},
      {{1, 5, 1}, {0, 0, 0}, inf, false, nullptr, {}, {}},
      {{1, NAN, 1}, {0, -1, 0}, inf, false, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << c.origin.z << " towards " << c.direction.y << "/" << c.direction.z);
    RaycastHit hit;
    const bool got = w.world().raycast(c.origin, c.direction, hit, c.maxDistance, c.hitTriggers);
    ASSERT_EQ(got, c.object != nullptr);
    if (!got) continue;
    ASSERT_TRUE(hit.object);
    EXPECT_EQ(hit.object->name(), c.object);
    EXPECT_EQ(hit.collider.get(), hit.object->getComponent<Collider>());
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.point.z, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, glm::length(hit.point - c.origin), 1e-2f);
  }
}

TEST(Raycast, SeesAKinematicColliderWhereItsObjectMovedOnceSynced) {
  PhysicsFixture w{kWorld};
  Object& body = w.find("Body");
  // Moved in update(), after this frame's step: the body still stands at the origin.
  body.setPosition({4.0f, 1.0f, 0.0f});
  RaycastHit hit;
  const glm::vec3 from{4.0f, 1.0f, -5.0f}, along{0.0f, 0.0f, 1.0f};
  EXPECT_FALSE(w.world().raycast(from, along, hit)) << "a query alone sees the old pose";
  w.world().syncKinematic();
  ASSERT_TRUE(w.world().raycast(from, along, hit));
  EXPECT_EQ(hit.object->name(), "Body");
  EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
  EXPECT_FALSE(w.world().raycast({0.0f, 1.0f, -5.0f}, along, hit) && hit.object->name() == "Body")
      << "nothing is left at the old place";
  // Static solids stay where they were enabled: the crate is not followed.
  w.find("Crate").setPosition({-4.0f, 1.0f, 5.0f});
  w.world().syncKinematic();
  EXPECT_FALSE(w.world().raycast({-4.0f, 1.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, hit));
}

TEST(ColliderData, UnusableSizesAndPlacesAreRefusedNamingTheObject) {
  const std::size_t from = Log::cursor();
  PhysicsFixture w{R"([
    {"name": "Good", "components": [{"type": "Collider"}]},
    {"name": "Flat", "components": [{"type": "Collider", "size": [2, 0, 2]}]},
    {"name": "Inverted", "components": [{"type": "Collider", "size": [2, -1, 2]}]},
    {"name": "NoBall", "components": [{"type": "Collider", "shape": "sphere", "radius": 0}]},
    {"name": "Short", "components": [{"type": "Collider", "shape": "capsule", "height": -2}]},
    {"name": "Squashed", "scale": [1, 0, 1], "components": [{"type": "Collider"}]},
    {"name": "Lost", "active": false, "components": [{"type": "Collider"}]}])"};
  Object& lost = w.find("Lost");
  lost.setPosition({0.0f, std::nanf(""), 0.0f});
  lost.setActive(true);
  w.frames(3);
  EXPECT_EQ(w.world().colliderCount(), 1u);
  std::string warnings;
  for (const LogLine& l : Log::since(from))
    if (l.level == LogLevel::Warning) warnings += l.text + "\n";
  for (const char* name : {"Flat", "Inverted", "NoBall", "Short", "Squashed", "Lost"})
    EXPECT_NE(warnings.find(std::string("\"") + name + "\" ignored"), std::string::npos) << name;
  EXPECT_FALSE(w.find("Flat").getComponent<Collider>()->refusal().empty());
  // Put right and enabled again, it joins.
  lost.setPosition({0.0f, 0.0f, 0.0f});
  lost.getComponent<Collider>()->setEnabled(false);
  lost.getComponent<Collider>()->setEnabled(true);
  EXPECT_EQ(w.world().colliderCount(), 2u);
}

}  // namespace
}  // namespace pk::testing

namespace pk::testing {
namespace {

// More touching pairs than the pair index starts with: each step still tells every pair once,
// in the order the pairs were found, and those that part are told their exit after the rest.
TEST(ManyTriggerPairs, EveryPairIsToldOnceAndThosePartingExitLast) {
  constexpr int kZones = 70;
  std::string objects = R"([{"name": "Body", "position": [300, 1, 0], "components": [
      {"type": "Collider", "size": [140, 1, 1], "kinematic": true}, {"type": "TriggerProbe"}]})";
  for (int i = 0; i < kZones; ++i)
    objects += R"(, {"name": "Z)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(i * 2) +
               R"(, 1, 0], "components": [{"type": "Collider", "size": [1, 1, 1],
               "isTrigger": true}, {"type": "TriggerProbe"}]})";
  objects += "]";
  PhysicsFixture w{objects};
  Object& body = w.find("Body");
  auto count = [](const Events& e, const std::string& prefix) {
    return std::count_if(e.begin(), e.end(),
                         [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  auto stepAt = [&](float x) {
    TriggerProbe::events.clear();
    body.setPosition({x, 1.0f, 0.0f});
    w.frames(1);
    return TriggerProbe::events;
  };

  Events e = stepAt(69.0f);  // covers every zone
  EXPECT_EQ(count(e, "Enter Body<-"), kZones);
  EXPECT_EQ(w.world().touchingPairCount(), std::size_t{kZones});
  e = stepAt(69.0f);
  EXPECT_EQ(count(e, "Stay Body<-"), kZones);
  EXPECT_EQ(count(e, "Enter"), 0);

  e = stepAt(139.0f);  // from x = 69 on: zones 35.. stay, 0..34 part
  EXPECT_EQ(count(e, "Stay Body<-"), kZones - 35);
  EXPECT_EQ(count(e, "Exit Body<-"), 35);
  ASSERT_EQ(e.size(), std::size_t{2 * kZones});
  for (std::size_t i = 0; i < e.size(); ++i)
    EXPECT_EQ(e[i].rfind(i < 2 * (kZones - 35) ? "Stay" : "Exit", 0), 0u) << i << ": " << e[i];
  EXPECT_EQ(w.world().touchingPairCount(), std::size_t{kZones - 35});

  e = stepAt(69.0f);  // back over all: the parted ones enter again, the rest stay
  EXPECT_EQ(count(e, "Enter Body<-"), 35);
  EXPECT_EQ(count(e, "Stay Body<-"), kZones - 35);
  EXPECT_EQ(count(e, "Exit"), 0);
  e = stepAt(400.0f);
  EXPECT_EQ(count(e, "Exit Body<-"), kZones);
  EXPECT_EQ(w.world().touchingPairCount(), 0u);
}

}  // namespace
}  // namespace pk::testing

namespace pk::testing {
namespace {

// A zone that has stood untouched for many steps (long settled among the still pieces) is still
// entered by whatever moves onto it, whichever of the two moves and whatever their shapes:
// Bullet's own test (box on box), the exact one (sphere or capsule on a box or sphere). Each
// reaches 1.5 m along x from its zone's centre.
struct ApproachCase {
  const char* name;
  const char* mover;  // the moving object's collider
  const char* zone;   // the zone's collider
  bool zoneMoves;     // the zone is the kinematic one and comes to the body
};
void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.name; }

class ApproachAfterLongStill : public ::testing::TestWithParam<ApproachCase> {};

TEST_P(ApproachAfterLongStill, EntersStaysAndExitsAtTheSurface) {
  const ApproachCase& ac = GetParam();
  const std::string zone = std::string(R"({"type": "Collider", "isTrigger": true, )") + ac.zone +
                           (ac.zoneMoves ? R"(, "kinematic": true})" : "}");
  const std::string mover =
      std::string(R"({"type": "Collider", "kinematic": true, )") + ac.mover + "}";
  PhysicsFixture w{R"([
    {"name": "Floor", "components": [{"type": "Collider", "size": [40, 0.2, 40]}]},
    {"name": "Zone", "position": [0, 2, 0], "components": [)" +
                   zone + R"(, {"type": "TriggerProbe"}]},
    {"name": "Body", "position": [-8, 2, 0], "components": [)" +
                   mover + R"(, {"type": "TriggerProbe"}]}])"};
  Object& moving = w.find(ac.zoneMoves ? "Zone" : "Body");
  const float sign = ac.zoneMoves ? -1.0f : 1.0f;  // the zone comes from the other side
  if (ac.zoneMoves) {
    w.find("Body").setPosition({0.0f, 2.0f, 0.0f});
    moving.setPosition({8.0f, 2.0f, 0.0f});
  }
  w.frames(120);
  EXPECT_EQ(TriggerProbe::events, Events{});
  struct Step {
    float gap;  // the centres' distance along x
    Events events;
  };
  const Events enter{"Enter Body<-Zone", "Enter Zone<-Body"};
  const Events stay{"Stay Body<-Zone", "Stay Zone<-Body"};
  const Events exit{"Exit Body<-Zone", "Exit Zone<-Body"};
  const Step steps[] = {{-3.0f, {}},   {-1.56f, {}},  {-1.44f, enter}, {0.0f, stay},
                        {1.44f, stay}, {1.56f, exit}, {3.0f, {}},      {1.2f, enter}};
  for (const Step& s : steps) {
    TriggerProbe::events.clear();
    moving.setPosition({sign * s.gap, 2.0f, 0.0f});
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, s.events) << "at " << s.gap;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ApproachAfterLongStill,
    ::testing::Values(
        ApproachCase{"CapsuleOntoBox", R"("shape": "capsule", "radius": 0.5, "height": 1.8)",
                     R"("size": [2, 2, 2])", false},
        ApproachCase{"SphereOntoSphere", R"("shape": "sphere", "radius": 0.5)",
                     R"("shape": "sphere", "radius": 1)", false},
        ApproachCase{"CrateOntoBox", R"("size": [1, 1, 1])", R"("size": [2, 2, 2])", false},
        ApproachCase{"BoxZoneOntoCapsule", R"("shape": "capsule", "radius": 0.5, "height": 1.8)",
                     R"("size": [2, 2, 2])", true},
        ApproachCase{"SphereZoneOntoCrate", R"("size": [1, 1, 1])",
                     R"("shape": "sphere", "radius": 1)", true}),
    [](const ::testing::TestParamInfo<ApproachCase>& info) {
      return std::string(info.param.name);
    });

// A restart puts the runner back at the start in one step: the zone it was in is left and the
// one it lands in entered in that same step, enters told before exits.
TEST(TriggerTeleport, OneStepLeavesTheOldZoneAndEntersTheNew) {
  PhysicsFixture w{R"([
    {"name": "Start", "position": [0, 1, 0], "components": [
      {"type": "Collider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "Goal", "position": [300, 1, 0], "components": [
      {"type": "Collider", "shape": "sphere", "radius": 2, "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "Runner", "position": [300, 0.5, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "kinematic": true}, {"type": "TriggerProbe"}]}])"};
  Object& runner = w.find("Runner");
  w.frames(2);
  EXPECT_EQ(TriggerProbe::events, (Events{"Enter Runner<-Goal", "Enter Goal<-Runner",
                                          "Stay Runner<-Goal", "Stay Goal<-Runner"}));
  const Events back{"Enter Runner<-Start", "Enter Start<-Runner", "Exit Runner<-Goal",
                    "Exit Goal<-Runner"};
  const Events there{"Enter Runner<-Goal", "Enter Goal<-Runner", "Exit Runner<-Start",
                     "Exit Start<-Runner"};
  for (int round = 0; round < 3; ++round) {
    TriggerProbe::events.clear();
    runner.setPosition({0.0f, 0.0f, 0.0f});
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, back) << "round " << round;
    TriggerProbe::events.clear();
    runner.setPosition({300.0f, 0.5f, 0.0f});
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, there) << "round " << round;
  }
  EXPECT_EQ(w.world().touchingPairCount(), 1u);
}

// A pit that sends the runner back to the start from inside its enter callback (as a respawn
// does): the step goes on with what it found, and the next one leaves the pit and enters the
// start, round after round.
TEST(TriggerTeleport, SentBackFromInsideAnEnterCallback) {
  PhysicsFixture w{R"([
    {"name": "Start", "position": [0, 1, 0], "components": [
      {"type": "Collider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "Pit", "position": [50, -1, 0], "components": [
      {"type": "Collider", "size": [10, 2, 10], "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "Runner", "position": [0, 0.5, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "kinematic": true}, {"type": "TriggerProbe"}]}])"};
  auto* pit = w.find("Pit").getComponent<TriggerProbe>();
  pit->onEnter = TriggerProbe::OnEnter::SendOtherHome;
  pit->home = {0.0f, 0.5f, 0.0f};
  Object& runner = w.find("Runner");
  w.frames(1);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    runner.setPosition({10.0f, 0.5f, 0.0f});  // out of the start
    w.frames(1);
    TriggerProbe::events.clear();
    runner.setPosition({48.0f, -0.5f, 0.0f});  // falls into the pit
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, (Events{"Enter Runner<-Pit", "Enter Pit<-Runner"}));
    EXPECT_EQ(runner.position(), glm::vec3(0.0f, 0.5f, 0.0f));
    TriggerProbe::events.clear();
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, (Events{"Enter Runner<-Start", "Enter Start<-Runner",
                                            "Exit Runner<-Pit", "Exit Pit<-Runner"}));
  }
}

}  // namespace
}  // namespace pk::testing

namespace pk::testing {
namespace {

// Movers tell the broadphase of their moves only now and then (when they leave the bounds it
// holds for them): creeping over a zone's face a step at a time, the enter and the exit still
// come at the very step the shapes meet and part, whether the body or the zone creeps.
TEST(TriggerCreep, EnterAndExitAtTheStepTheShapesMeetAndPart) {
  for (const bool zoneCreeps : {false, true}) {
    SCOPED_TRACE(zoneCreeps ? "the zone creeps" : "the body creeps");
    PhysicsFixture w{std::string(R"([
      {"name": "Zone", "position": [0, 2, 0], "components": [
        {"type": "Collider", "size": [2, 2, 2], "isTrigger": true)") +
                     (zoneCreeps ? R"(, "kinematic": true)" : "") +
                     R"(}, {"type": "TriggerProbe"}]},
      {"name": "Body", "position": [-3, 2, 0], "components": [
        {"type": "Collider", "shape": "capsule", "radius": 0.5, "height": 2, "kinematic": true},
        {"type": "TriggerProbe"}]}])"};
    Object& creeper = w.find(zoneCreeps ? "Zone" : "Body");
    if (zoneCreeps) w.find("Body").setPosition({0.0f, 2.0f, 0.0f});
    int stays = 0;
    for (int i = 0; i <= 100; ++i) {
      const float gap = -2.52f + 0.05f * static_cast<float>(i);  // the body's x less the zone's
      creeper.setPosition({zoneCreeps ? -gap : gap, 2.0f, 0.0f});
      TriggerProbe::events.clear();
      w.frames(1);
      const float previous = gap - 0.05f;
      const bool inside = std::abs(gap)<1.5f, wasInside = i> 0 && std::abs(previous) < 1.5f;
      Events expected;
      if (inside && !wasInside) expected = {"Enter Body<-Zone", "Enter Zone<-Body"};
      if (inside && wasInside) expected = {"Stay Body<-Zone", "Stay Zone<-Body"}, ++stays;
      if (!inside && wasInside) expected = {"Exit Body<-Zone", "Exit Zone<-Body"};
      ASSERT_EQ(TriggerProbe::events, expected) << "at " << gap;
    }
    EXPECT_EQ(stays, 59);
  }
}

// A zone switched on around a body that stands still is entered at the next step, though
// nothing has moved; one switched off under it is gone without an exit, and back again enters.
TEST(TriggerCreep, AZoneSwitchedOnAroundAStillBodyEnters) {
  PhysicsFixture w{R"([
    {"name": "Zone", "position": [0, 1, 0], "active": false, "components": [
      {"type": "Collider", "shape": "sphere", "radius": 1, "isTrigger": true},
      {"type": "TriggerProbe"}]},
    {"name": "Body", "position": [0.5, 1, 0], "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "kinematic": true},
      {"type": "TriggerProbe"}]}])"};
  Object& zone = w.find("Zone");
  w.frames(30);
  EXPECT_EQ(TriggerProbe::events, Events{});
  const Events enter{"Enter Body<-Zone", "Enter Zone<-Body"};
  for (int round = 0; round < 2; ++round) {
    TriggerProbe::events.clear();
    zone.setActive(true);
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, enter) << "round " << round;
    w.frames(10);
    TriggerProbe::events.clear();
    zone.setActive(false);
    w.frames(5);
    EXPECT_EQ(TriggerProbe::events, Events{}) << "round " << round;
  }
}

}  // namespace
}  // namespace pk::testing

namespace pk::testing {
namespace {

// A mover sent to no usable place (not a number, or infinitely far) is told its exit, touches
// nothing while there (one warning naming it), and enters again once back; the world's queries
// go on meanwhile.
TEST(TriggerLostMover, ExitsWhileAtNoPlaceAndEntersOnceBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const glm::vec3 nowhere : {glm::vec3(0.0f, nan, 5.0f), glm::vec3(inf, 1.0f, 5.0f)}) {
    SCOPED_TRACE(nowhere.x);
    PhysicsFixture w{kWorld};
    Object& body = w.find("Body");
    body.setPosition({0.0f, 1.0f, 5.0f});
    w.frames(1);
    TriggerProbe::events.clear();
    const std::size_t from = Log::cursor();
    body.setPosition(nowhere);
    w.frames(3);
    EXPECT_EQ(TriggerProbe::events, (Events{"Exit Body<-Zone", "Exit Zone<-Body"}));
    int warnings = 0;
    for (const LogLine& l : Log::since(from))
      warnings += l.level == LogLevel::Warning && l.text.find("\"Body\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    RaycastHit hit;
    EXPECT_TRUE(w.world().raycast({1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, hit));
    TriggerProbe::events.clear();
    body.setPosition({0.0f, 1.0f, 5.0f});
    w.frames(1);
    EXPECT_EQ(TriggerProbe::events, (Events{"Enter Body<-Zone", "Enter Zone<-Body"}));
  }
}

}  // namespace
}  // namespace pk::testing
