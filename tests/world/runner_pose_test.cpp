// The runner's procedural poses: strides that open with speed and alternate, limbs that stay on
// their joints, the bars' and the beam's flags, a crawl that lies the body down, and an idle that
// breathes and looks about (but stands still with its animator off).
#include "world/runner_pose.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "tests/world/world_fixture.h"

namespace pk {
namespace {

class RunnerPoseTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Object proto("Runner");
    proto.addComponent<Animator>();
    proto.addComponent<RunnerPose>();
    struct Limb {
      const char* name;
      glm::vec3 at, scale;
    };
    const Limb limbs[] = {{"Torso", {0, 1.22f, 0}, {0.42f, 0.32f, 0.26f}},
                          {"ArmL", {-0.29f, 1.18f, 0}, {0.12f, 0.3f, 0.12f}},
                          {"ArmR", {0.29f, 1.18f, 0}, {0.12f, 0.3f, 0.12f}},
                          {"LegL", {-0.1f, 0.45f, 0}, {0.15f, 0.42f, 0.15f}},
                          {"LegR", {0.1f, 0.45f, 0}, {0.15f, 0.42f, 0.15f}},
                          {"ShoeL", {-0.1f, 0.05f, 0.04f}, {0.15f, 0.1f, 0.26f}},
                          {"ShoeR", {0.1f, 0.05f, 0.04f}, {0.15f, 0.1f, 0.26f}}};
    runner = place(proto);
    for (const Limb& l : limbs) {  // before the first frame, when the pose reads its rest
      Object child(l.name);
      child.setLocalPosition(l.at);
      child.setLocalScale(l.scale);
      child.addComponent<MeshRenderer>();
      engine->instantiate(child, runner);
    }
    animator = runner->getComponent<Animator>();
  }
  Object* part(const char* name) const { return runner->findChild(name); }
  // The top of a limb (its joint end) in the runner's space.
  glm::vec3 top(const char* name) const {
    const Object* o = part(name);
    return o->localPosition() + o->localRotation() * glm::vec3(0, o->localScale().y, 0);
  }
  Object* runner = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RunnerPoseTest, RunningStridesAlternateOpenWithSpeedAndKeepLimbsOnTheirJoints) {
  const RunnerJoints slow = RunnerPose::jointsFor("Run", 0.25f, 0.1f, false);
  const RunnerJoints fast = RunnerPose::jointsFor("Run", 0.25f, 1.0f, false);
  EXPECT_GT(fast.legL, slow.legL + 20.0f) << "a longer stride at full speed";
  EXPECT_FLOAT_EQ(fast.legL, -fast.legR);
  EXPECT_LT(fast.armL * fast.legL, 0.0f) << "each arm swings against its leg";

  animator->Play("Run", 0, 0.0f);
  animator->SetFloat("Speed", 1.0f);
  float frontL = -1, frontR = -1;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    const float zl = part("LegL")->localPosition().z, zr = part("LegR")->localPosition().z;
    frontL = std::max(frontL, zl - zr);
    frontR = std::max(frontR, zr - zl);
    // Both legs turn about the hip, which comes down with the body (the torso on top of it)
    // just far enough for the lower foot to stay on the ground: no floating, no sinking.
    const glm::vec3 hip = top("LegL");
    EXPECT_NEAR(hip.y, top("LegR").y, 0.02f) << "one hip for both legs, frame " << i;
    EXPECT_NEAR(hip.z, 0.0f, 0.02f) << "frame " << i;
    EXPECT_NEAR(part("Torso")->localPosition().y - hip.y, 0.34f, 0.03f) << "frame " << i;
    const float lowerShoe =
        std::min(part("ShoeL")->localPosition().y, part("ShoeR")->localPosition().y);
    EXPECT_NEAR(lowerShoe, 0.03f, 0.04f) << "the lower foot on the ground, frame " << i;
  }
  EXPECT_GT(frontL, 0.2f) << "the left leg comes forward";
  EXPECT_GT(frontR, 0.2f) << "and so does the right one";
}

TEST_F(RunnerPoseTest, FlagsOfTheBarsAndTheBeamMakeTheMovementBigger) {
  struct Case {
    const char* state;
    float RunnerJoints::*joint;
  };
  const Case cases[] = {{"MonkeyBars", &RunnerJoints::armL}, {"Balance", &RunnerJoints::roll}};
  for (const Case& c : cases) {
    float still = 0, moving = 0;
    for (int i = 0; i < 100; ++i) {
      const float t = static_cast<float>(i) / 100.0f;
      const float base = RunnerPose::jointsFor(c.state, 0.0f, 0.0f, false).*c.joint;
      still =
          std::max(still, std::fabs(RunnerPose::jointsFor(c.state, t, 0, false).*c.joint - base));
      moving =
          std::max(moving, std::fabs(RunnerPose::jointsFor(c.state, t, 0, true).*c.joint - base));
    }
    EXPECT_GT(moving, still * 2.5f) << c.state;
  }
  EXPECT_GT(RunnerPose::jointsFor("MonkeyBars", 0, 0, false).armL, 150.0f) << "hands overhead";
  EXPECT_GT(RunnerPose::jointsFor("Balance", 0, 0, false).armOutL, 60.0f) << "arms out";
}

TEST_F(RunnerPoseTest, CrawlLiesTheBodyDownAndIdleKeepsTheFeetOnTheGround) {
  animator->Play("Idle", 0, 0.0f);
  frames(30);
  EXPECT_NEAR(part("ShoeL")->localPosition().y, 0.05f, 0.02f);
  EXPECT_GT(part("Torso")->localPosition().y, 1.1f);
  animator->Play("Crawl", 0, 0.0f);
  frames(2);
  EXPECT_LT(part("Torso")->localPosition().y, 0.5f) << "the torso is near the ground";
  EXPECT_GT(part("Torso")->localPosition().z, 0.8f) << "laid out ahead of the feet";
  animator->Play("NoSuchState", 0, 0.0f);
  frames(2);  // an unknown state falls back to standing
  EXPECT_GT(part("Torso")->localPosition().y, 1.1f);
}

TEST_F(RunnerPoseTest, AnIdleRunnerBreathesAndLooksAboutInFewPosesASecondAndStillWithoutAnimator) {
  animator->Play("Idle", 0, 0.0f);
  frames(1);
  Object* torso = part("Torso");
  glm::vec3 lastAt = torso->localPosition();
  glm::quat lastTurn = torso->localRotation();
  int changes = 0, worstSecond = 0, thisSecond = 0;
  float widestGlance = 0.0f;
  const int kFrames = static_cast<int>(RunnerPose::kIdleCycleSeconds * 60.0f);
  for (int i = 1; i <= kFrames; ++i) {
    frames(1);
    if (torso->localPosition() != lastAt || torso->localRotation() != lastTurn) {
      ++changes;
      ++thisSecond;
    }
    lastAt = torso->localPosition();
    lastTurn = torso->localRotation();
    if (i % 60 == 0) {
      if (i == 60) {
        // Only breathing in the first second: a few poses, each one a redrawn screen.
        EXPECT_GE(thisSecond, 1) << "it breathes";
        EXPECT_LE(thisSecond, 6) << "a breath does not redraw the screen every frame";
      }
      worstSecond = std::max(worstSecond, std::exchange(thisSecond, 0));
    }
    const glm::vec3 facing = torso->localRotation() * glm::vec3(0, 0, 1);
    widestGlance = std::max(widestGlance, glm::degrees(std::atan2(std::fabs(facing.x), facing.z)));
    ASSERT_NEAR(part("ShoeL")->localPosition().y, 0.05f, 0.02f) << "feet on the ground, " << i;
    ASSERT_NEAR(part("ShoeR")->localPosition().y, 0.05f, 0.02f) << "feet on the ground, " << i;
  }
  EXPECT_GT(changes, 40) << "breathing all through the cycle";
  EXPECT_LT(changes, 10 * static_cast<int>(RunnerPose::kIdleCycleSeconds))
      << "few redrawn screens over a whole cycle";
  EXPECT_LE(worstSecond, static_cast<int>(RunnerPose::kIdlePosesPerSecond) + 1)
      << "no more new pictures a second than the cap";
  EXPECT_GT(widestGlance, 15.0f) << "a glance aside";

  // The main menu's copy has its animator off: one return to the rest pose, then nothing moves.
  animator->setEnabled(false);
  frames(1);
  lastAt = torso->localPosition();
  lastTurn = torso->localRotation();
  for (int i = 0; i < kFrames; ++i) {
    frames(1);
    ASSERT_EQ(torso->localPosition(), lastAt) << "frame " << i;
    ASSERT_EQ(torso->localRotation(), lastTurn) << "frame " << i;
  }
}

}  // namespace
}  // namespace pk
