// The autoplay bot on small worlds with the real controller: it gets along a route (a jump over a
// gap, a climb over a wall, a ladder ride) by the stick and the buttons alone, whichever way the
// camera looks; it never moves the runner faster than running (or the zone's ride) would; it
// gives up on a route that cannot be followed; and it gives the input back when it ends.
#include "play/autoplay_bot.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/controller/controller_types.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_types.h"
#include "play/course_route.h"
#include "tests/physics/physics_fixture.h"

namespace pk::testing {
namespace {

void registerAll(Registry& r) {
  registerUiTypes(r);
  registerControllerTypes(r);
  r.add<CourseRoute>("CourseRoute");
}

std::string world(const std::string& pieces, const std::string& route, float cameraYaw) {
  return R"([{"name": "Controls", "components": [{"type": "PlayControls"}]},
    {"name": "Camera", "rotation": [0, )" +
         std::to_string(cameraYaw) + R"(, 0]},
    {"name": "Course", "components": [{"type": "CourseRoute", "points": )" +
         route + R"(}]},
    {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "Collider", "size": [6, 0.2, 6]}]},
    )" + pieces +
         R"(,
    {"name": "Runner", "tag": "Player", "components": [
      {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "kinematic": true},
      {"type": "ThirdPersonController"},
      {"type": "ThirdPersonInput", "cameraTransform": "Camera"},
      {"type": "FreeClimb"}]}])";
}

// A gap of 1.5 m, a climbable block 1.5 m high, then a ladder up a 2 m deck.
const char* kPieces = R"(
    {"name": "Across", "position": [0, -0.1, 7], "components": [{"type": "Collider", "size": [3, 0.2, 5]}]},
    {"name": "Block", "position": [0, 0.75, 10.5], "components": [{"type": "Collider", "size": [3, 1.5, 2], "climbable": true}]},
    {"name": "Deck", "position": [0, 1.4, 12.5], "components": [{"type": "Collider", "size": [3, 0.2, 2]}]},
    {"name": "High", "position": [0, 3.4, 15], "components": [{"type": "Collider", "size": [3, 0.2, 3]}]},
    {"name": "Foot", "position": [0, 2.4, 13.1], "components": [
      {"type": "Collider", "size": [1.2, 1.8, 0.8], "isTrigger": true},
      {"type": "LadderZone", "end": "Foot/Top", "speed": 2}],
     "children": [{"name": "Top", "position": [0, 1.1, 1.3]}]})";

const char* kRoute = R"([
    {"to": [0, 0, 2.6], "action": "jump"}, {"to": [0, 0, 5.2]},
    {"to": [0, 0, 9.1], "action": "climb"}, {"to": [0, 1.5, 10.8]},
    {"to": [0, 1.5, 13.0], "action": "action"}, {"to": [0, 3.5, 15.5]}])";

struct BotWorld {
  explicit BotWorld(const std::string& objects) : w(objects, registerAll) { w.frames(1); }
  ThirdPersonController& cc() { return *w.find("Runner").getComponent<ThirdPersonController>(); }
  CourseRoute& route() { return *w.find("Course").getComponent<CourseRoute>(); }
  PhysicsFixture w;
};

// The camera stays on the near side of the wall, as the level camera does behind the runner: on
// a wall the controller reads the stick's up as up, so a camera looking back at the runner would
// make "toward the wall" mean "down".
TEST(AutoplayBot, FollowsTheRouteWithTheStickAndButtonsRelativeToTheCamera) {
  for (float yaw : {0.0f, 60.0f, -75.0f}) {
    SCOPED_TRACE(::testing::Message() << "camera yaw " << yaw);
    BotWorld r(world(kPieces, kRoute, yaw));
    AutoplayBot bot;
    std::string error;
    const InputState* platformInput = &Input::state();
    ASSERT_TRUE(bot.begin(r.route(), r.cc(), error)) << error;
    glm::vec3 last = r.cc().object().position();
    float fastest = 0.0f, fastestRide = 0.0f;
    // One physics step per frame, so each frame's move is one step of the runner's.
    for (int i = 0; i < 1500 && !bot.routeDone(); ++i) {
      const bool riding = r.cc().onAction(), climbing = r.cc().isClimbing;
      bot.steer(Time::kFixedStep);
      r.w.frames(1, Time::kFixedStep);
      const glm::vec3 now = r.cc().object().position();
      const glm::vec3 moved = now - last;
      const float speed = (riding ? glm::length(moved) : glm::length(glm::vec2(moved.x, moved.z))) /
                          Time::kFixedStep;
      // The controller's own step over the top of a wall is the one move left out.
      const bool overTheTop = climbing && !r.cc().isClimbing;
      float& top = riding ? fastestRide : fastest;
      if (!overTheTop) top = std::max(top, speed);
      last = now;
      ASSERT_FALSE(bot.stuck()) << "stuck before point " << bot.pointIndex() + 1 << " at " << now.x
                                << " " << now.y << " " << now.z;
    }
    EXPECT_TRUE(bot.routeDone()) << "reached point " << bot.pointIndex() << " of 6";
    EXPECT_NEAR(last.y, 3.5f, 0.1f) << "up the ladder";
    EXPECT_GT(last.z, 14.0f);
    EXPECT_LT(fastest, 5.0f + 0.05f) << "never faster over the ground than running";
    EXPECT_LT(fastestRide, 2.0f + 0.05f) << "the ladder carries it at its speed";
    bot.end();
    EXPECT_EQ(&Input::state(), platformInput);
    EXPECT_FALSE(bot.running());
  }
}

TEST(AutoplayBot, GivesUpOnARouteItCannotFollowAndHandsTheInputBack) {
  // The route runs straight into a wall that is not climbable.
  const char* wall =
      R"({"name": "Wall", "position": [0, 1.5, 3], "components": [{"type": "Collider", "size": [6, 3, 0.4]}]})";
  BotWorld r(world(wall, R"([{"to": [0, 0, 5]}])", 0.0f));
  AutoplayBot bot;
  bot.patience = 3.0f;
  std::string error;
  const InputState* before = &Input::state();
  ASSERT_TRUE(bot.begin(r.route(), r.cc(), error)) << error;
  EXPECT_NE(&Input::state(), before) << "the bot's own input is installed";
  int frames = 0;
  while (!bot.stuck() && frames < 600) {
    bot.steer(1.0f / 60.0f);
    r.w.frames(1, 1.0f / 60.0f);
    ++frames;
  }
  EXPECT_TRUE(bot.stuck());
  EXPECT_NEAR(frames / 60.0f, 3.0f, 0.1f) << "after its patience, in game time";
  EXPECT_LT(r.cc().object().position().z, 2.8f) << "held by the wall";
  bot.end();
  EXPECT_EQ(&Input::state(), before) << "the platform's input is back";
}

TEST(AutoplayBot, RefusesAnEmptyRoute) {
  BotWorld r(world(kPieces, "[]", 0.0f));
  AutoplayBot bot;
  std::string error;
  EXPECT_FALSE(bot.begin(r.route(), r.cc(), error));
  EXPECT_NE(error.find("no route points"), std::string::npos) << error;
  EXPECT_FALSE(bot.running());
}

}  // namespace
}  // namespace pk::testing
