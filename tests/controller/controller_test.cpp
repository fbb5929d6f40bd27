// The runner's controller on small worlds: speeds by stick magnitude, camera-relative turning,
// gravity and landing, thin geometry at long frames, jump forgiveness, crouching under low
// ceilings, free climbing, action zones, health and determinism. Input goes through the same
// PlayControls a player uses (an installed InputState).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/controller/action_zone.h"
#include "platform/controller/controller_types.h"
#include "platform/controller/free_climb.h"
#include "platform/controller/runner_events.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_types.h"
#include "tests/physics/physics_fixture.h"

namespace pk::testing {
namespace {

// Counts the calls that the controller's onDead, onHurt and onJump bindings make. The bindings
// built in runner() find it by the object name "Probe", the type "DeathProbe" and an op name.
class DeathProbe : public Component {
 public:
  // Static, so a test can read the counts without looking the component up. They outlive each
  // world, which is why the Runner constructor sets them back to zero.
  static inline int deaths = 0, hurts = 0, jumps = 0;
  void Died() { ++deaths; }
  void Hurt() { ++hurts; }
  void Jumped() { ++jumps; }
  // The op strings here must match the "op" fields in runner()'s JSON, since the bindings name
  // their calls by text.
  static void describe(TypeBuilder<DeathProbe>& t) {
    t.op("Died", &DeathProbe::Died).op("Hurt", &DeathProbe::Hurt).op("Jumped", &DeathProbe::Jumped);
  }
};

// The default registration for Runner. Tests that listen to events wrap it: they call it first and
// then add their engine setup to the same registry.
void registerAll(Registry& r) {
  registerUiTypes(r);
  registerAnimTypes(r);
  registerControllerTypes(r);
  r.add<DeathProbe>("DeathProbe");
}

// The runner; `extra` adds fields to its controller, `place` is its feet.
std::string runner(const std::string& place = "[0, 0, 0]", const std::string& extra = "",
                   bool climb = false) {
  // The capsule is 1.8 high with its centre at 0.9, so its bottom is at the object's position and
  // `place` can be read as the feet. `extra` is pasted right after the onJump array inside the
  // controller object, so it has to begin with a comma, as in `, "freeSpeed": {...}`.
  return R"({"name": "Runner", "tag": "Player", "position": )" + place + R"(, "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8,
       "center": [0, 0.9, 0], "kinematic": true},
      {"type": "ThirdPersonController", "onDead": [{"target": "Probe", "type": "DeathProbe", "op": "Died"}],
       "onHurt": [{"target": "Probe", "type": "DeathProbe", "op": "Hurt"}],
       "onJump": [{"target": "Probe", "type": "DeathProbe", "op": "Jumped"}])" +
         extra + R"(},
      {"type": "ThirdPersonInput", "cameraTransform": "Camera"},
      {"type": "Animator"},
      {"type": "FreeClimb", "enabled": )" +
         (climb ? "true" : "false") + "}]}";
}

// Joins the fixed objects, the test's own pieces and the runner into one JSON array. `pieces` is
// one or more objects separated by commas, with no comma at either end; an empty string adds
// nothing. `cameraYaw` is in degrees about the vertical axis.
std::string world(const std::string& pieces, const std::string& runnerObject,
                  float cameraYaw = 0.0f) {
  // The names matter: "Camera" is what ThirdPersonInput refers to and "Probe" is the target of the
  // bindings. The floor is 0.2 thick and centred at -0.1, so its top is at y = 0 and a standing
  // runner has a height of about 0.
  return R"([{"name": "Controls", "components": [{"type": "PlayControls"}]},
    {"name": "Probe", "components": [{"type": "DeathProbe"}]},
    {"name": "Camera", "rotation": [0, )" +
         std::to_string(cameraYaw) + R"(, 0]},
    {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "Collider", "size": [200, 0.2, 200]}]})" +
         (pieces.empty() ? "" : ", " + pieces) + ", " + runnerObject + "]";
}

// One world with a runner in it, plus the input that drives it. The installed input and the
// DeathProbe counters are global, so two of these must not be alive at once: the second would take
// over the input, and the first destructor to run would uninstall it.
class Runner {
 public:
  // The world is built in the initializer list, before the body installs the input and clears the
  // counters. `registration` is a plain function pointer, so a lambda passed here cannot capture
  // anything.
  explicit Runner(const std::string& objects, void (*registration)(Registry&) = registerAll)
      : w(objects, registration) {
    Input::install(&input);
    DeathProbe::deaths = DeathProbe::hurts = DeathProbe::jumps = 0;
    // One frame runs here, so a test body starts after the first step; frame counts in the tests
    // do not include it.
    w.frames(1);
  }
  // Uninstalls before the members are destroyed, so the global pointer does not outlive `input`.
  ~Runner() { Input::install(nullptr); }
  // Dereferences the lookup directly, so it needs a runner that has the component. The same holds
  // for anim(), which the world without an Animator must not use.
  ThirdPersonController& cc() { return *w.find("Runner").getComponent<ThirdPersonController>(); }
  Animator& anim() { return *w.find("Runner").getComponent<Animator>(); }
  const std::string& state() { return anim().layers[0].state; }
  Object& obj() { return w.find("Runner"); }
  glm::vec3 pos() { return obj().position(); }
  void stick(glm::vec2 v) { input.gamepadStick(v); }
  void hold(Key k, bool down) { input.key(k, down); }
  // The key is released after the frame, so the release is first seen in whatever frame the test
  // runs next. A press therefore costs one frame, which the frame arithmetic in the jump test
  // counts.
  void press(Key k) {  // one frame down, then up
    hold(k, true);
    w.frames(1);
    hold(k, false);
  }
  // Rounds to whole frames, so a quotient that comes out just under a whole number does not lose
  // one. With the default step, 0.5 s is 25 frames and 0.16 s is 8.
  void seconds(float s, float dt = 0.02f) { w.frames(static_cast<int>(std::lround(s / dt)), dt); }

  // Declared before the world, so it is destroyed after it.
  InputState input;
  PhysicsFixture w;
};

TEST(ControllerMovement, SpeedFollowsStickMagnitudeAndDirectionFollowsTheCamera) {
  struct Case {
    float cameraYaw;
    glm::vec2 stick;
    float speed;
    glm::vec3 direction;
  };
  // Outside the dead zone the expected speed is 5 m/s times the stick's length: 0.25 gives 1.25
  // and 0.75 gives 3.75. The last stick has a length of about 0.14 and must give no movement at
  // all.
  const Case cases[] = {
      {0, {0, 0.25f}, 1.25f, {0, 0, 1}},  // half of walking
      {0, {0, 0.5f}, 2.5f, {0, 0, 1}},    // walking
      {0, {0, 0.75f}, 3.75f, {0, 0, 1}},  // between walking and running
      {0, {0, 1}, 5.0f, {0, 0, 1}},       // running
      // Right and left are the viewer's: the picture is the camera turned round (our objects
      // look along +Z with +X to the viewer's left), so the stick's right runs toward -X.
      {0, {1, 0}, 5.0f, {-1, 0, 0}},       // right
      {0, {-1, 0}, 5.0f, {1, 0, 0}},       // left
      {90, {0, 1}, 5.0f, {1, 0, 0}},       // forward is where the camera looks
      {90, {-1, 0}, 5.0f, {0, 0, -1}},     // its left
      {90, {1, 0}, 5.0f, {0, 0, 1}},       // its right
      {0, {0.1f, 0.1f}, 0.0f, {0, 0, 0}},  // inside the dead zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "yaw " << c.cameraYaw << " stick " << c.stick.x << "," << c.stick.y);
    Runner r(world("", runner(), c.cameraYaw));
    r.stick(c.stick);
    // The first second lets speed and facing settle. The next one is measured, so the distance
    // covered in it equals the speed in metres per second.
    r.seconds(1.0f);
    const glm::vec3 before = r.pos();
    r.seconds(1.0f);
    const glm::vec3 moved = r.pos() - before;
    EXPECT_NEAR(glm::length(moved), c.speed, 0.03f);
    // A runner that stands still has no direction, and normalizing a zero vector would give NaN,
    // so the direction checks are left out for it.
    if (c.speed > 0.0f) {
      // Both vectors have length 1, so their dot product is the cosine of the angle between them.
      // A tolerance of 1e-3 allows about 2.6 degrees for the travel; the 1e-2 below allows about 8
      // for the facing.
      EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-3f);
      EXPECT_NEAR(glm::dot(r.obj().forward(), c.direction), 1.0f, 1e-2f) << "turns to face it";
    }
    EXPECT_TRUE(r.cc().isGrounded);
    EXPECT_NEAR(r.pos().y, 0.0f, 0.02f);
  }
}

TEST(ControllerMovement, ThinGeometryHoldsAtTheLongestFrame) {
  struct Case {
    const char* what;
    std::string pieces, place, extra;
    glm::vec2 stick;
    // Tells from the feet position whether the obstacle still holds. For the wall, the near face
    // is at z = 5.99 and the capsule's radius is 0.3, so contact is at 5.69 and the limit of 5.71
    // leaves 2 cm.
    bool (*held)(glm::vec3);
  };
  // At 40 m/s a 0.1 s frame covers 4 m, two hundred times the wall's thickness, so testing only
  // the end position of a step would miss the wall.
  const Case cases[] = {
      {"falling 80 m onto a 2 cm floor",
       R"({"name": "Thin", "position": [50, 20, 0], "components": [{"type": "Collider", "size": [4, 0.02, 4]}]})",
       "[50, 100, 0]",
       "",
       {0, 0},
       [](glm::vec3 p) { return p.y > 20.0f; }},
      {"running at 40 m/s into a 2 cm wall",
       R"({"name": "Thin", "position": [0, 1, 6], "components": [{"type": "Collider", "size": [4, 3, 0.02]}]})",
       "[0, 0, 0]",
       R"(, "freeSpeed": {"runningSpeed": 40})",
       {0, 1},
       [](glm::vec3 p) { return p.z < 6.0f - 0.29f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner r(world(c.pieces, runner(c.place, c.extra)));
    r.stick(c.stick);
    for (int i = 0; i < 60; ++i) {
      // Checked after each frame, so a failure names the first frame in which the runner got past.
      r.w.frames(1, 0.1f);
      ASSERT_TRUE(c.held(r.pos())) << "passed through at frame " << i << ": " << r.pos().x << ","
                                   << r.pos().y << "," << r.pos().z;
    }
  }
}

// Frames (0.02 s) from the first step off the ground to landing, for a drop of `height`.
TEST(ControllerJump, ForgivenessBeforeLandingAndAfterAnEdge) {
  struct Case {
    const char* what;
    bool offEdge;  // else: dropped from 2 m
    // In default frames of 0.02 s: 4 and 10 frames after the edge are 0.08 s and 0.2 s, and 5 and
    // 12 frames before landing are 0.1 s and 0.24 s.
    int pressAt;   // frames after leaving the edge, or before landing
    bool jumps;
  };
  const Case cases[] = {
      {"just after the edge", true, 4, true},
      {"too long after the edge", true, 10, false},
      {"just before landing", false, 5, true},
      {"too early before landing", false, 12, false},
  };
  // A ledge 5 m up that ends at z = 1, so walking off it is a long fall.
  const std::string ledge =
      R"({"name": "Ledge", "position": [0, 4.9, -4], "components": [{"type": "Collider", "size": [4, 0.2, 10]}]})";
  // Measured in a run of its own instead of computed, so the cases that press before landing stay
  // right if gravity or the fall changes. The block ends the probe's Runner before the next one
  // installs its input.
  int landingFrame = 0;
  {
    Runner probe(world("", runner("[0, 2, 0]")));
    // The cap of 500 frames keeps a runner that does not land from hanging the test; the assertion
    // after the loop then reports it.
    while (!probe.cc().isGrounded && landingFrame < 500) {
      probe.w.frames(1);
      ++landingFrame;
    }
    ASSERT_LT(landingFrame, 500);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.offEdge) {
      Runner r(world(ledge, runner("[0, 5, 0]")));
      r.w.frames(3);
      ASSERT_TRUE(r.cc().isGrounded);
      r.stick({0, 0.5f});
      int off = 0;
      // Ends after the first frame in which the runner is off the ground. That frame counts as 0
      // for pressAt.
      while (r.cc().isGrounded && off < 200) {
        r.w.frames(1);
        ++off;
      }
      r.stick({0, 0});
      // The press takes a frame itself, so waiting one frame less puts it exactly pressAt frames
      // after the edge: for 4, three frames pass and the fourth has the key down.
      r.w.frames(c.pressAt - 1);
      // Cleared just before the press, so the count covers what this press causes and nothing
      // earlier.
      DeathProbe::jumps = 0;
      r.press(Key::Space);
      r.w.frames(2);
      EXPECT_EQ(DeathProbe::jumps, c.jumps ? 1 : 0);
      // Two frames after the press a jump is still rising, while a runner that was refused one
      // goes on falling, so the sign of the vertical speed tells them apart.
      EXPECT_EQ(r.cc().velocity.y > 0.0f, c.jumps);
    } else {
      Runner r(world("", runner("[0, 2, 0]")));
      // Places the press on frame landingFrame - pressAt: the wait ends one frame earlier and
      // press() runs the next. With the pressAt + 3 frames below, the total is landingFrame + 3,
      // so the check comes three frames after the landing, when a remembered press has lifted the
      // runner again.
      r.w.frames(landingFrame - 1 - c.pressAt);
      r.press(Key::Space);
      r.w.frames(c.pressAt + 3);
      EXPECT_EQ(DeathProbe::jumps, c.jumps ? 1 : 0);
      EXPECT_EQ(r.pos().y > 0.05f, c.jumps);
    }
  }
}

TEST(ControllerJump, ReachesItsHeightAndLandsAgain) {
  Runner r(world("", runner()));
  r.press(Key::Space);
  float top = 0.0f;
  // 100 frames are 2 s, enough to rise and come down. The height is sampled once per frame and the
  // peak may fall between two samples, which the tolerance below covers.
  for (int i = 0; i < 100; ++i) {
    r.w.frames(1);
    top = std::max(top, r.pos().y);
  }
  // Compared with the controller's own field, so the test follows a changed default.
  EXPECT_NEAR(top, r.cc().jumpHeight, 0.05f);
  EXPECT_TRUE(r.cc().isGrounded);
  EXPECT_EQ(DeathProbe::jumps, 1);
}

TEST(ControllerCrouch, LowCeilingsKeepItDownAndLeaveCrouchStandsAtOnce) {
  // The ceiling's underside is at y = 1.3, too low for the 1.8 capsule, and it spans z 3 to 7. The
  // crouch area spans z 7.5 to 8.5, past its end, so the two reasons for staying down are tested
  // apart.
  const std::string tunnel =
      R"({"name": "Ceiling", "position": [0, 1.4, 5], "components": [{"type": "Collider", "size": [4, 0.2, 4]}]},
         {"name": "CrouchArea", "position": [0, 0.5, 8], "components": [
           {"type": "Collider", "size": [4, 1, 1], "isTrigger": true}, {"type": "CrouchZone"}]})";
  Runner r(world(tunnel, runner()));
  r.hold(Key::C, true);
  r.w.frames(2);
  EXPECT_TRUE(r.cc().isCrouching);
  r.stick({0, 1});
  r.seconds(1.0f);
  EXPECT_NEAR(r.pos().z, 1.5f, 0.1f) << "crouch speed, whatever the stick";
  // At 1.5 m/s the runner comes from about 1.5 to about 3.3, just past the ceiling's edge at 3.
  r.seconds(1.2f);  // under the ceiling now
  ASSERT_GT(r.pos().z, 3.2f);
  r.hold(Key::C, false);
  r.stick({0, 0});
  r.w.frames(5);
  EXPECT_TRUE(r.cc().isCrouching) << "no room to stand";
  // Into the crouch-only area beyond: it stays down with the button up.
  r.stick({0, 1});
  // Three more seconds add about 4.5 m and bring it to about 7.8: clear of the ceiling and inside
  // the area, so the area alone keeps it down.
  r.seconds(3.0f);
  r.stick({0, 0});
  r.w.frames(2);
  ASSERT_GT(r.pos().z, 7.5f);
  EXPECT_TRUE(r.cc().inCrouchArea);
  EXPECT_TRUE(r.cc().isCrouching);
  // Both flags must drop within the call, before another frame runs.
  r.cc().LeaveCrouch();
  EXPECT_FALSE(r.cc().isCrouching);
  EXPECT_FALSE(r.cc().inCrouchArea);
  // The runner has not moved and is still inside the area, so this frame shows that staying there
  // does not put it back into a crouch.
  r.w.frames(1);
  EXPECT_FALSE(r.cc().isCrouching);
}

TEST(ControllerClimb, ClimbsMarkedWallsOnlyWhileFreeClimbIsEnabledAndOverTheTop) {
  // Both blocks are 3 m high with their near face at z = 2. They lie 10 m apart in x, so a runner
  // in front of one does not touch the other.
  const std::string wall =
      R"({"name": "Wall", "position": [0, 1.5, 3], "components": [{"type": "Collider", "size": [6, 3, 2], "climbable": true}]},
         {"name": "Plain", "position": [10, 1.5, 3], "components": [{"type": "Collider", "size": [6, 3, 2]}]})";
  struct Case {
    const char* what;
    const char* place;
    bool enabled;
    bool climbsOnTop;
  };
  const Case cases[] = {{"climbable, enabled", "[0, 0, 0]", true, true},
                        {"climbable, disabled", "[0, 0, 0]", false, false},
                        {"not climbable", "[10, 0, 0]", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner r(world(wall, runner(c.place, "", c.enabled)));
    r.stick({0, 1});
    bool climbed = false;
    // Stops as soon as a climb has begun and ended. A runner that does not climb pushes against
    // the wall for all 400 frames, 8 s.
    for (int i = 0; i < 400 && !(climbed && !r.cc().isClimbing); ++i) {
      r.w.frames(1);
      climbed = climbed || r.cc().isClimbing;
    }
    // Centred at once, because the wall is just 2 m deep and a runner that kept going would drop
    // off its far side before the height is checked.
    r.stick({0, 0});
    r.seconds(0.5f);
    EXPECT_EQ(climbed, c.climbsOnTop);
    if (c.climbsOnTop) {
      EXPECT_NEAR(r.pos().y, 3.0f, 0.05f) << "on top of the wall";
      EXPECT_GT(r.pos().z, 2.0f);
      EXPECT_FALSE(r.cc().isClimbing);
    } else {
      EXPECT_NEAR(r.pos().y, 0.0f, 0.05f);
      EXPECT_LT(r.pos().z, 2.0f);
    }
  }
}

TEST(ControllerClimb, OnAWallTheStickSideMovesTowardTheViewersSide) {
  // The camera behind the runner sees +X on its left; the stick's right is the viewer's right.
  const std::string wall =
      R"({"name": "Wall", "position": [0, 3, 3], "components": [{"type": "Collider", "size": [12, 6, 2], "climbable": true}]})";
  struct Case {
    const char* what;
    float stickX;
    float towardX;  // the sign of the sideways travel
  };
  const Case cases[] = {{"right", 1.0f, -1.0f}, {"left", -1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner r(world(wall, runner("[0, 0, 0]", "", true)));
    r.stick({0, 1});
    for (int i = 0; i < 200 && !r.cc().isClimbing; ++i) r.w.frames(1);
    ASSERT_TRUE(r.cc().isClimbing);
    // Gets the runner off the floor before the sideways travel is measured. The wall is 6 m high
    // and 12 m wide, so that neither its top nor its sides end the climb.
    r.seconds(0.3f);
    const float before = r.pos().x;
    r.stick({c.stickX, 0.3f});
    r.seconds(0.5f);
    EXPECT_TRUE(r.cc().isClimbing);
    // Multiplying by the expected sign turns both cases into one check: right has to move toward
    // -X, so a travel of -0.5 times -1 gives 0.5 and passes, while the wrong direction gives a
    // negative number.
    EXPECT_GT((r.pos().x - before) * c.towardX, 0.3f) << "moved " << r.pos().x - before;
  }
}

TEST(ControllerZones, ActionCarriesTheRunnerToTheEndUnlessAnExitEnd) {
  struct Case {
    const char* type;
    const char* flag;
    // Whether the action button should start a move here. A ladder, rope or crawl zone offers one
    // unless it is an exit end; the generic zone goes by actionButtonZone.
    bool offers;
  };
  const Case cases[] = {{"LadderZone", R"("exitEnd": false)", true},
                        {"LadderZone", R"("exitEnd": true)", false},
                        {"RopeZone", R"("exitEnd": false)", true},
                        {"CrawlZone", R"("exitEnd": true)", false},
                        {"GenericActionZone", R"("actionButtonZone": true)", true},
                        {"GenericActionZone", R"("actionButtonZone": false)", false}};
  // Static, because the registration lambda has to convert to a plain function pointer and so
  // cannot capture a local. Its contents last from case to case, hence the clear() in the loop.
  static std::vector<std::string> told;
  // Every engine built with these types tells the test of each zone passed.
  auto registration = [](Registry& reg) {
    registerAll(reg);
    reg.addEngineSetup("zone log", [](Engine& engine) {
      engine.events().listen<ActionZonePassed>([](const ActionZonePassed& e) {
        told.push_back(std::string(e.entered ? "in " : "out ") +
                       (e.zone.offersAction() ? "offers" : "none"));
      });
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.flag);
    told.clear();
    // The landing's top is at y = 3, right under "Top", so the runner has ground to stand on when
    // its move ends there.
    Runner r(world(R"({"name": "Top", "position": [0, 3, 1]},
        {"name": "Landing", "position": [0, 2.9, 1], "components": [{"type": "Collider", "size": [2, 0.2, 2]}]},
        {"name": "Zone", "position": [0, 1, 0], "components": [
          {"type": "Collider", "size": [2, 2, 2], "isTrigger": true},
          {"type": ")" +
                       std::string(c.type) + R"(", "end": "Top", "speed": 2, )" + c.flag + "}]}",
                   runner()),
             registration);
    r.w.frames(1);
    // Compares the whole list, so entering must be told exactly once, and also for a zone that
    // offers no action.
    ASSERT_EQ(told, std::vector<std::string>{std::string("in ") + (c.offers ? "offers" : "none")});
    r.press(Key::E);
    // The end is about 3.2 m from the start in a straight line. Half a second after the press the
    // move must still be under way, and 1.5 s later it must be over.
    r.seconds(0.5f);
    EXPECT_EQ(r.cc().onAction(), c.offers);
    r.seconds(1.5f);
    EXPECT_FALSE(r.cc().onAction());
    if (c.offers) {
      EXPECT_NEAR(glm::length(r.pos() - glm::vec3(0, 3, 1)), 0.0f, 0.3f) << "at the end";
      // The zone reaches up to y = 2 and the move ends at y = 3, so the runner leaves the zone
      // while being carried and the last event is an exit.
      EXPECT_EQ(told.back(), std::string("out offers")) << "left the zone on the way";
    } else {
      EXPECT_NEAR(glm::length(r.pos()), 0.0f, 0.02f);
    }
  }
}

// A ladder zone round (0, 1, 0) whose move ends on a ledge at (0, 3, 1.5), plus `more`.
std::string ladderAt(const std::string& more = "") {
  // The ledge covers z 1 to 2 and the zone z -1 to 1, so the ledge does not hang over the ladder's
  // foot. `more` holds further objects without a leading comma.
  return R"({"name": "Top", "position": [0, 3, 1.5]},
      {"name": "Ledge", "position": [0, 2.9, 1.5], "components": [{"type": "Collider", "size": [2, 0.2, 1]}]},
      {"name": "Zone", "position": [0, 1, 0], "components": [
        {"type": "Collider", "size": [2, 2, 2], "isTrigger": true},
        {"type": "LadderZone", "end": "Top", "speed": 2}]})" +
         (more.empty() ? "" : ", " + more);
}

TEST(ControllerZones, APressJustBeforeReachingOrJustAfterLeavingAZoneStillStartsItsMove) {
  struct Case {
    const char* what;
    bool pressFirst;  // pressed away from the zone, then put in it; else in it, out, then pressed
    float gap;        // seconds between the press and reaching, or leaving and the press
    bool starts;
  };
  const Case cases[] = {
      {"pressed 0.2 s before reaching it", true, 0.2f, true},
      {"pressed 0.6 s before reaching it", true, 0.6f, false},
      {"pressed 0.16 s after leaving it", false, 0.16f, true},
      {"pressed 0.6 s after leaving it", false, 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner r(world(ladderAt(), runner(c.pressFirst ? "[0, 0, -4]" : "[0, 0, 0]")));
    // setPosition stands in for walking, so the gap is an exact number of frames: 0.2 s is 10 and
    // 0.6 s is 30.
    if (c.pressFirst) {
      r.press(Key::E);
      r.seconds(c.gap);
      r.obj().setPosition({0, 0, 0});
    } else {
      r.w.frames(2);
      r.obj().setPosition({0, 0, -4});
      // Lets the exit be noticed before the gap starts to count.
      r.w.frames(1);
      r.seconds(c.gap);
      r.press(Key::E);
    }
    r.w.frames(2);
    EXPECT_EQ(r.cc().onAction(), c.starts);
    // Long enough to reach the end also for the runner whose move starts from 4 m outside the
    // zone.
    r.seconds(5.0f);
    if (c.starts) {
      EXPECT_NEAR(glm::length(r.pos() - glm::vec3(0, 3, 1.5f)), 0.0f, 0.3f);
    }
  }
}

TEST(ControllerZones, InsideTwoZonesLeavingTheInnerOneLeavesTheOuterOneToTheActionButton) {
  // An exit end inside the ladder's zone (the top of something before it, say).
  Runner r(world(ladderAt(R"({"name": "Inner", "position": [0, 1, -0.6], "components": [
        {"type": "Collider", "size": [2, 2, 0.4], "isTrigger": true},
        {"type": "CrawlZone", "exitEnd": true}]})"),
                 runner("[0, 0, 0.4]")));
  r.w.frames(2);
  // The inner zone spans z -0.8 to -0.4 and lies within the ladder's -1 to 1. At z = 0.4 the
  // capsule reaches back to 0.1, so it touches the outer zone alone.
  r.obj().setPosition({0, 0, -0.6});  // into the inner one as well
  r.w.frames(2);
  r.obj().setPosition({0, 0, 0.4});  // out of it, still in the ladder's
  // Longer than the 0.6 s after which a press no longer counts for a zone that was left, so the
  // move below has to come from still being inside the ladder's zone.
  r.seconds(1.0f);
  r.press(Key::E);
  r.w.frames(2);
  EXPECT_TRUE(r.cc().onAction());
}

TEST(ControllerZones, AGrabFromAStepBackComesLevelToTheZoneBeforeItsMove) {
  Runner r(world(ladderAt(), runner("[0.4, 0, -0.9]")));
  r.w.frames(2);
  r.press(Key::E);
  ASSERT_TRUE(r.cc().onAction());
  float highestBefore = 0.0f;  // the runner's height until it stands level with the zone
  for (int i = 0; i < 200 && r.cc().onAction(); ++i) {
    // While z is short of the zone's centre the runner must stay on the floor. A move straight
    // from the starting point to the top would gain height here and fail the check below.
    if (r.pos().z < -0.01f) highestBefore = std::max(highestBefore, r.pos().y);
    r.w.frames(1);
  }
  EXPECT_NEAR(highestBefore, 0.0f, 0.01f) << "no climbing before reaching the ladder's foot";
  EXPECT_NEAR(glm::length(r.pos() - glm::vec3(0, 3, 1.5f)), 0.0f, 0.3f);
}

TEST(ControllerZones, StopInputPausesTheJoystickForEachCallsOwnSpan) {
  Runner r(world(R"({"name": "Stick", "components": [{"type": "Joystick"}]},
      {"name": "Zone", "position": [20, 1, 0], "components": [
        {"type": "Collider", "size": [2, 2, 2], "isTrigger": true},
        {"type": "GenericActionZone", "joystick": "Stick"}]})",
                 runner()));
  auto* zone = r.w.find("Zone").getComponent<GenericActionZone>();
  auto* stick = r.w.find("Stick").getComponent<Joystick>();
  // Called directly, with the zone 20 m away, so the runner does not take part. The two calls are
  // 0.5 s apart, and the checks show a pause that lasts more than 1.0 s and less than 1.2 s.
  zone->StopInput();
  r.seconds(0.5f);
  zone->StopInput();
  EXPECT_FALSE(stick->enabled());
  r.seconds(0.5f);  // 1.0 s after the first
  EXPECT_FALSE(stick->enabled());
  // If the second call had extended or restarted the pause, the joystick would still be off now,
  // just 0.7 s after that call.
  r.seconds(0.2f);  // 1.2 s after the first
  EXPECT_TRUE(stick->enabled()) << "the first call's pause is over";
  r.seconds(0.5f);
  EXPECT_TRUE(stick->enabled());
}

TEST(ControllerHealth, ChangeIsCappedDamageStepsAndDeathOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<char, int>> steps;  // '+' ChangeHealth, '-' TakeDamage
    int health, hurts, deaths;
  };
  // Health starts at 100. In the overkill case it goes 100, 40, 0, and the third hit finds the
  // runner dead, so there are two hurts and one death. In the last case the raise is capped at 100
  // first, where a plain int sum would overflow.
  const Case cases[] = {
      {"raise capped at the maximum", {{'-', 50}, {'+', 100}}, 100, 1, 0},
      {"raise from low", {{'-', 80}, {'+', 30}}, 50, 1, 0},
      {"damage in steps", {{'-', 10}, {'-', 10}, {'-', 10}}, 70, 3, 0},
      {"overkill stops at 0, dies once", {{'-', 60}, {'-', 60}, {'-', 60}}, 0, 2, 1},
      {"no raise once dead", {{'-', 100}, {'+', 100}}, 0, 1, 1},
      {"zero and negative damage do nothing", {{'-', 0}, {'-', -5}}, 100, 0, 0},
      {"huge amounts do not wrap", {{'+', 2147483647}, {'-', 2147483647}}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner r(world("", runner()));
    for (auto [op, amount] : c.steps) {
      if (op == '+')
        r.cc().ChangeHealth(amount);
      else
        r.cc().TakeDamage(amount);
    }
    // No frame has run since the calls, so the health and the bindings' counts must be up to date
    // when each call returns.
    EXPECT_EQ(r.cc().currentHealth, c.health);
    EXPECT_EQ(DeathProbe::hurts, c.hurts);
    EXPECT_EQ(DeathProbe::deaths, c.deaths);
    EXPECT_EQ(r.cc().isDead, c.deaths > 0);
  }
}

TEST(ControllerAlign, RotationBlendsTheYawAndPositionStepsAtTwentyPerSecond) {
  Runner r(
      world(R"({"name": "Target", "position": [10, 5, 7], "rotation": [0, 90, 0]})", runner()));
  Object* target = &r.w.find("Target");
  // The expected numbers below rest on this frame length, and no frame runs between the align
  // calls, so it holds for all of them.
  ASSERT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  r.cc().AlignPosition(target);
  // 20 per second times 0.02 s is a step of 0.4. This first call moves x alone: y and z stay at 0
  // although the target is at 5 and 7.
  EXPECT_NEAR(r.pos().x, 0.4f, 1e-5f);
  EXPECT_NEAR(r.pos().y, 0.0f, 1e-5f);
  EXPECT_NEAR(r.pos().z, 0.0f, 1e-5f);
  // With the first call this makes 31 steps, or 12.4 m without a limit. The 25th step reaches 10,
  // and the rest must leave x there.
  for (int i = 0; i < 30; ++i) r.cc().AlignPosition(target);
  EXPECT_NEAR(r.pos().x, 10.0f, 1e-5f) << "never past the target";

  // The strafing rotation speed (8) x 0.02 s: t = 0.16 of the way from yaw 0 to 90 degrees,
  // with a pitch of its own that stays.
  r.obj().setRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
  r.cc().AlignRotation(target);
  // The end of the blend is the target's yaw applied on top of the runner's own pitch, which is
  // why the pitch is the right-hand factor.
  const glm::quat expected = glm::slerp(glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)),
                                        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                            glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)),
                                        0.16f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(r.obj().rotation(), expected)), 1.0f, 1e-5f);
}

TEST(ControllerDeterminism, SameInputGivesByteIdenticalPositions) {
  const std::string course =
      R"({"name": "Box", "position": [1, 0.5, 4], "components": [{"type": "Collider", "size": [1, 1, 1]}]},
         {"name": "Wall", "position": [-2, 1.5, 6], "components": [{"type": "Collider", "size": [1, 3, 4], "climbable": true}]})";
  auto run = [&] {
    Runner r(world(course, runner("[0, 0, 0]", "", true)));
    std::string log;
    for (int i = 0; i < 400; ++i) {
      // Stick and keys depend on the frame index alone, so both runs get the same input. The
      // changing directions and the mixed frame lengths take the runner through walking, jumping
      // and crouching.
      r.stick({std::sin(i * 0.05f), std::cos(i * 0.031f)});
      r.hold(Key::Space, i % 37 == 0);
      r.hold(Key::C, i % 90 > 80);
      r.w.frames(1, i % 7 == 0 ? 0.1f : 0.0167f);
      const glm::vec3 p = r.pos();
      // Stores the raw bytes, so a difference in the last bit of a float counts, which a
      // comparison with a tolerance would hide.
      log.append(reinterpret_cast<const char*>(&p), sizeof p);
    }
    return log;
  };
  // The runs follow one another in the same process, each with a new world, so state left over
  // from the first would show up as a difference too.
  const std::string a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_TRUE(a == b) << "the two runs parted";
  // Compares the first and last logged positions, 12 bytes each, so two runs that both stood still
  // do not pass.
  EXPECT_NE(a.substr(0, 12), a.substr(a.size() - 12)) << "the runner moved";
}

TEST(ControllerData, WithoutACapsuleItStaysStillAndSaysSo) {
  // Taken before the world is built, so an error logged during startup is found as well.
  const std::size_t from = Log::cursor();
  Runner r(world("", R"({"name": "Runner", "components": [
      {"type": "Collider", "size": [1, 1, 1], "kinematic": true},
      {"type": "ThirdPersonController"}, {"type": "ThirdPersonInput"}]})"));
  r.stick({0, 1});
  r.seconds(0.5f);
  // Exact equality on all three axes: neither the stick nor gravity may move the runner.
  EXPECT_EQ(r.pos(), glm::vec3(0.0f));
  bool said = false;
  for (const LogLine& l : Log::since(from))
    said = said || (l.level == LogLevel::Error && l.text.find("\"Runner\"") != std::string::npos);
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace pk::testing

namespace pk::testing {
namespace {

// What the animator shows in each situation the controller knows, and the "Speed" it gets.
TEST(ControllerAnimator, StateAndSpeedFollowWhatTheRunnerDoes) {
  struct Case {
    const char* what;
    std::string pieces, place;
    // Brings the runner into the situation. An ASSERT inside one of these returns from the lambda
    // alone, so the checks in the loop still run afterwards.
    void (*act)(Runner&);
    const char* state;
    float speed;
  };
  const std::string ladder =
      R"({"name": "Top", "position": [0, 4, 1]},
         {"name": "Ladder", "position": [0, 1, 0], "components": [
           {"type": "Collider", "size": [2, 2, 2], "isTrigger": true}, {"type": "LadderZone", "end": "Top", "speed": 1}]})";
  const std::string bars =
      R"({"name": "Bars", "position": [0, 1, 0], "components": [
           {"type": "Collider", "size": [2, 2, 2], "isTrigger": true}, {"type": "HangZone"}]})";
  const Case cases[] = {
      {"standing", "", "[0, 0, 0]", [](Runner& r) { r.seconds(0.5f); }, "Idle", 0.0f},
      {"running", "", "[0, 0, 0]",
       [](Runner& r) {
         // The animator's "Speed" is a share of running speed: full stick gives 1, and half stick,
         // 2.5 of 5 m/s, gives 0.5. Both show the state "Run".
         r.stick({0, 1});
         r.seconds(0.5f);
       },
       "Run", 1.0f},
      {"walking", "", "[0, 0, 0]",
       [](Runner& r) {
         r.stick({0, 0.5f});
         r.seconds(0.5f);
       },
       "Run", 0.5f},
      {"rising", "", "[0, 0, 0]",
       [](Runner& r) {
         r.press(Key::Space);
         r.seconds(0.1f);
       },
       "Jump", 0.0f},
      {"falling", "", "[0, 6, 0]", [](Runner& r) { r.seconds(0.4f); }, "Fall", 0.0f},
      {"landing", "", "[0, 2, 0]",
       [](Runner& r) {
         // The landing state is looked for two frames after touching down, so the loop stops at
         // the first grounded frame instead of waiting a fixed time.
         for (int i = 0; i < 200 && !r.cc().isGrounded; ++i) r.w.frames(1);
         r.w.frames(2);
       },
       "Land", 0.0f},
      {"crouching", "", "[0, 0, 0]",
       [](Runner& r) {
         r.hold(Key::C, true);
         r.seconds(0.2f);
       },
       "CrouchWalk", 0.0f},
      {"hurt", "", "[0, 0, 0]",
       [](Runner& r) {
         r.cc().TakeDamage(10);
         r.w.frames(2);
       },
       "Hurt", 0.0f},
      {"unbalanced", "", "[0, 0, 0]",
       [](Runner& r) {
         r.anim().SetBool("unbalanced", true);
         r.w.frames(2);
       },
       "Balance", 0.0f},
      {"on the bars", bars, "[0, 0, 0]", [](Runner& r) { r.seconds(0.2f); }, "MonkeyBars", 0.0f},
      {"on a ladder", ladder, "[0, 0, 0]",
       [](Runner& r) {
         // These frames let the zone notice the runner; startAction() then begins the move without
         // the button. At speed 1 the ladder is far from finished two frames later.
         r.w.frames(2);
         ASSERT_TRUE(r.cc().startAction());
         r.w.frames(2);
       },
       "Ladder", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner r(world(c.pieces, runner(c.place)));
    c.act(r);
    EXPECT_EQ(r.state(), c.state);
    EXPECT_NEAR(r.anim().GetFloat("Speed"), c.speed, 0.02f);
  }
}

TEST(ControllerAnimator, AStateIsEnteredOnceNotEveryStep) {
  Runner r(world("", runner()));
  r.stick({0, 1});
  r.seconds(0.2f);
  ASSERT_EQ(r.state(), "Run");
  // `plays` has to stay the same through 50 more frames of running. Entering the state again each
  // step would raise it and keep restarting the clip.
  const int plays = r.anim().layers[0].plays;
  r.seconds(1.0f);
  EXPECT_EQ(r.anim().layers[0].plays, plays);
  EXPECT_GT(r.anim().layers[0].normalizedTime, 0.0f) << "its clock runs on";
}

TEST(ControllerHang, BarsHoldTheRunnerUpUntilAJumpOrTheirEnd) {
  // The bars' zone spans y 2 to 3 and z -3 to 3. With its feet at 1 the capsule reaches up to 2.8,
  // into the zone; standing on the floor it ends at 1.8, below it, so a runner that dropped does
  // not catch the bars again.
  const std::string bars =
      R"({"name": "Bars", "position": [0, 2.5, 0], "components": [
           {"type": "Collider", "size": [2, 1, 6], "isTrigger": true}, {"type": "HangZone"}]})";
  {
    SCOPED_TRACE("held up, the stick walks nowhere, a jump lets go");
    Runner r(world(bars, runner("[0, 1, 0]")));
    r.stick({0, 1});
    r.seconds(1.0f);
    EXPECT_TRUE(r.cc().hanging);
    EXPECT_NEAR(r.pos().y, 1.0f, 1e-4f);
    EXPECT_NEAR(r.pos().z, 0.0f, 1e-4f);
    r.press(Key::Space);
    r.seconds(1.0f);
    EXPECT_FALSE(r.cc().hanging);
    EXPECT_NEAR(r.pos().y, 0.0f, 0.02f) << "dropped to the floor";
  }
  {
    SCOPED_TRACE("carried past the bars' end, it drops");
    Runner r(world(bars, runner("[0, 1, 0]")));
    r.seconds(0.1f);
    ASSERT_TRUE(r.cc().hanging);
    // At z = 4 the capsule reaches back to 3.7, clear of the bars' end at 3.
    r.obj().setPosition({0, 1, 4});  // what the game's bar movement does, step by step
    r.seconds(1.0f);
    EXPECT_FALSE(r.cc().hanging);
    EXPECT_NEAR(r.pos().y, 0.0f, 0.02f);
  }
}

TEST(ControllerEvents, JumpAndHurtAreToldAfterTheirStepAndBeforeTheBindings) {
  static std::vector<std::string> order;
  order.clear();
  auto registration = [](Registry& reg) {
    registerAll(reg);
    reg.addEngineSetup("jump and hurt log", [](Engine& engine) {
      engine.events().listen<RunnerJumped>([](const RunnerJumped& e) {
        // Records the animator's state and the binding's count at the moment of the event, so the
        // text shows what had already happened by then.
        order.push_back(std::string("jump ") + e.runner.animator->layers[0].state + " " +
                        std::to_string(DeathProbe::jumps));
      });
      engine.events().listen<RunnerHurt>([](const RunnerHurt& e) {
        order.push_back("hurt " + std::to_string(e.runner.currentHealth) + " " +
                        std::to_string(DeathProbe::hurts) + " " +
                        std::to_string(DeathProbe::deaths));
      });
    });
  };
  {
    Runner r(world("", runner()), registration);
    r.press(Key::Space);
    r.w.frames(1);
    r.cc().TakeDamage(30);
    r.cc().TakeDamage(70);
    r.cc().TakeDamage(5);  // dead: no damage step, no event
  }
  // "jump Jump 0" means that the state had changed and the binding had not run yet. The first hit
  // leaves 70 health with no hurt counted; the second leaves 0, with the first hit's binding
  // counted and the death's not yet.
  const std::vector<std::string> expected = {"jump Jump 0", "hurt 70 0 0", "hurt 0 1 0"};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace pk::testing

namespace pk::testing {
namespace {

TEST(ControllerStep, LowLedgesAreSteppedOntoHigherOnesStopTheRunner) {
  struct Case {
    float height;
    bool onTop;
  };
  const Case cases[] = {{0.1f, true}, {0.3f, true}, {0.45f, false}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a ledge " << c.height << " m high");
    // Centred at half its height, so the ledge stands on the floor and its top is exactly at
    // `height`. The cases place the step limit between 0.3 and 0.45.
    const std::string ledge = R"({"name": "Ledge", "position": [0, )" +
                              std::to_string(c.height / 2) +
                              R"(, 4], "components": [{"type": "Collider", "size": [4, )" +
                              std::to_string(c.height) + R"(, 4]}]})";
    Runner r(world(ledge, runner()));
    r.stick({0, 1});
    r.seconds(0.9f);  // the ledge reaches from z 2 to 6: 4.5 m at running speed is on it
    if (c.onTop) {
      EXPECT_NEAR(r.pos().y, c.height, 0.03f);
      EXPECT_GT(r.pos().z, 3.5f) << "on the ledge and running on";
    } else {
      EXPECT_NEAR(r.pos().y, 0.0f, 0.02f);
      // The capsule's radius of 0.3 stops its centre at z = 1.7 in front of the face at 2; 2 cm
      // are allowed on top.
      EXPECT_LT(r.pos().z, 2.0f - 0.3f + 0.02f) << "stopped at the ledge's face";
    }
    EXPECT_TRUE(r.cc().isGrounded);
  }
}

TEST(ControllerCarry, ARunnerOnAMoverOrABeltGoesWithItAndLeavesItBehindInTheAir) {
  {
    SCOPED_TRACE("a belt running along z carries a runner that stands still");
    Runner r(world(R"({"name": "Belt", "position": [0, 0.4, 0], "components": [
        {"type": "Collider", "size": [3, 0.2, 40], "surfaceVelocity": [0, 0, 1.5]}]})",
                   runner("[0, 0.5, 0]")));
    // Lets the runner settle, so the 2 s measured next contain steady carrying alone.
    r.seconds(0.5f);
    const float z0 = r.pos().z;
    r.seconds(2.0f);
    EXPECT_NEAR(r.pos().z - z0, 3.0f, 0.1f) << "1.5 m/s for 2 s";
    EXPECT_NEAR(r.pos().x, 0.0f, 1e-3f);
  }
  {
    SCOPED_TRACE("a crate moved along x under the runner takes it along; not after a jump");
    Runner r(world(R"({"name": "Crate", "position": [0, 0.4, 0], "components": [
        {"type": "Collider", "size": [3, 0.2, 3], "kinematic": true}]})",
                   runner("[0, 0.5, 0]")));
    r.seconds(0.5f);
    Object& crate = r.w.find("Crate");
    // The crate is moved by setting its position, 0.02 m before each frame, so the runner has to
    // follow from the change of position; no surfaceVelocity is given.
    for (int i = 0; i < 50; ++i) {  // 1 m along x in 1 s
      crate.setPosition(crate.position() + glm::vec3(0.02f, 0, 0));
      r.w.frames(1);
    }
    EXPECT_NEAR(r.pos().x, 1.0f, 0.05f);
    r.press(Key::Space);
    r.w.frames(3);
    ASSERT_FALSE(r.cc().isGrounded);
    // Taken once the runner is off the ground. The crate then goes on for another 0.2 m while x
    // must hold to within 1 mm, so the runner does not keep the crate's speed either.
    const float x = r.pos().x;
    for (int i = 0; i < 10; ++i) {
      crate.setPosition(crate.position() + glm::vec3(0.02f, 0, 0));
      r.w.frames(1);
    }
    EXPECT_NEAR(r.pos().x, x, 1e-3f) << "in the air nothing carries it";
  }
}

TEST(ControllerPush, AKinematicPieceMovingIntoTheRunnerPushesItOut) {
  struct Case {
    const char* what;
    glm::vec3 start, velocity;
  };
  // A 1 m cube; the runner stands at the origin.
  const Case cases[] = {{"from the side", {-1.5f, 0.5f, 0}, {2, 0, 0}},
                        {"from below, as a lift", {0, -0.6f, 0}, {0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string mover =
        R"({"name": "Mover", "components": [{"type": "Collider", "size": [1, 1, 1], "kinematic": true}]})";
    Runner r(world(mover, runner()));
    Object& m = r.w.find("Mover");
    m.setPosition(c.start);
    r.w.frames(2);
    // 50 frames are 1 s: the side mover's centre goes from x = -1.5 to 0.5, through the place
    // where the runner stood, and the lift's top rises from -0.1 to 0.9.
    for (int i = 0; i < 50; ++i) {
      m.setPosition(m.position() + c.velocity * 0.02f);
      r.w.frames(1);
    }
    r.w.frames(2);
    // Measured from the mover, so the checks depend on contact and not on the runner's absolute
    // position. From the side, half the cube plus the radius gives 0.8; on the lift, half the cube
    // gives 0.5.
    const glm::vec3 gap = r.pos() - m.position();
    if (c.velocity.x > 0)
      EXPECT_GT(gap.x, 0.5f + 0.3f - 0.02f) << "ahead of the mover's face, not inside it";
    else
      EXPECT_NEAR(gap.y, 0.5f, 0.03f) << "standing on the lift's top";
  }
}

}  // namespace
}  // namespace pk::testing
