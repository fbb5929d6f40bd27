// The orbit camera stepped frame by frame: the target it makes for itself (once), the blend
// toward the wanted view, the pitch clamp under a drag, the offset, ClampAngle and SetPos.
#include "world/camera_rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/input/input.h"
#include "tests/world/world_fixture.h"

namespace pk {
namespace {

class CameraRotateTest : public WorldTest {
 protected:
  CameraRotate* makeCamera(Object* target, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    Object proto("Main Camera");
    proto.setLocalRotation(rotation);
    auto* c = proto.addComponent<CameraRotate>();
    c->targetObject = target;
    return place(proto)->getComponent<CameraRotate>();
  }
  // One frame with the pointer dragged by `pixels` (screen y grows downward).
  void dragFrame(glm::vec2 pixels) {
    input.beginFrame();
    input.pointerMoved(glm::vec2(400.0f, 300.0f));
    input.pointerButton(PointerButton::Primary, true);
    input.beginFrame();
    input.pointerMoved(glm::vec2(400.0f, 300.0f) + pixels);
    frames(1);
  }
  void TearDown() override {
    Input::install(nullptr);
    WorldTest::TearDown();
  }
  InputState input;
};

float degreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST_F(CameraRotateTest, WithoutATargetMakesOneCamTargetAheadAndReusesItOnEveryEnable) {
  Object proto("Main Camera");
  proto.setLocalPosition({1.0f, 2.0f, 3.0f});
  proto.addComponent<CameraRotate>();
  Object* camObj = place(proto);
  auto* cam = camObj->getComponent<CameraRotate>();
  frames(1);
  ASSERT_EQ(rootsNamed("Cam Target"), 1);
  ASSERT_TRUE(cam->targetObject);
  const glm::vec3 at = cam->targetObject->position();
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  EXPECT_NEAR(at.y, 2.0f, 1e-5f);
  EXPECT_NEAR(at.z, 8.0f, 1e-5f) << "averageDistance (5) along the camera's forward";

  cam->desiredDistance = 9.0f;
  cam->currentDistance = 9.0f;
  camObj->setActive(false);
  camObj->setActive(true);
  frames(1);
  EXPECT_EQ(rootsNamed("Cam Target"), 1) << "enabling again makes no second target";
  EXPECT_FLOAT_EQ(cam->desiredDistance, 5.0f) << "Init resets the distances";
}

TEST_F(CameraRotateTest, TurnsTowardTheWantedViewByAFifthPerFrameWhenSettling) {
  Object target("Runner");
  Object* runner = place(target);
  const glm::quat start = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
  CameraRotate* cam = makeCamera(runner, start);
  frames(1);
  const float left = degreesBetween(cam->object().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(left, 8.0f, 0.02f) << "20 % of 10 degrees covered in the first frame";
  frames(1);
  EXPECT_NEAR(degreesBetween(cam->object().rotation(), glm::quat(1, 0, 0, 0)), 6.4f, 0.03f);
  // The camera stays at the distance from the target, behind it along its view.
  const glm::vec3 back = runner->position() - cam->object().forward() * cam->currentDistance;
  EXPECT_NEAR(glm::length(cam->object().position() - back), 0.0f, 1e-4f);
}

TEST_F(CameraRotateTest, ADragPastEitherPitchLimitStopsAtTheLimitAndOnlyWhileDragging) {
  Object target("Runner");
  CameraRotate* cam = makeCamera(place(target));
  Input::install(&input);
  frames(1);
  dragFrame({0.0f, 300.0f});  // not dragging yet: the pointer moves nothing
  EXPECT_FLOAT_EQ(cam->yDeg, 0.0f);
  cam->OnBeginDrag();
  dragFrame({0.0f, 5.0f});  // 5 px down: axis -0.5, pitch + 0.5 x 200 x 0.02
  EXPECT_NEAR(cam->yDeg, 2.0f, 1e-4f);
  dragFrame({0.0f, 600.0f});
  EXPECT_FLOAT_EQ(cam->yDeg, 80.0f);
  dragFrame({0.0f, -3000.0f});
  EXPECT_FLOAT_EQ(cam->yDeg, -80.0f);
  dragFrame({25.0f, 0.0f});
  EXPECT_NEAR(cam->xDeg, 10.0f, 1e-4f);
  cam->OnEndrag();
  dragFrame({25.0f, 0.0f});
  EXPECT_NEAR(cam->xDeg, 10.0f, 1e-4f) << "the yaw holds once the drag ends";
  // A scene-set pitch beyond the limit is clamped while settling too.
  cam->yDeg = 100.0f;
  frames(1);
  EXPECT_FLOAT_EQ(cam->yDeg, 80.0f);
}

TEST_F(CameraRotateTest, ClampAngleWrapsOnceThenClamps) {
  Object target("Runner");
  CameraRotate* cam = makeCamera(place(target));
  struct Case {
    float angle, min, max, want;
  };
  const Case cases[] = {
      {370, -360, 360, 10}, {-365, -360, 360, -5}, {100, -80, 80, 80},
      {-100, -80, 80, -80}, {45, -80, 80, 45},     {-725, -360, 360, -360},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(cam->ClampAngle(c.angle, c.min, c.max), c.want)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(CameraRotateTest, TargetOffsetMovesTheCameraByMinusTheOffset) {
  Object target("Runner");
  target.setLocalPosition({0.0f, 0.0f, 10.0f});
  CameraRotate* cam = makeCamera(place(target));
  cam->targetOffset = {1.0f, 2.0f, 3.0f};
  frames(1);
  const glm::vec3 p = cam->object().position();
  EXPECT_NEAR(p.x, -1.0f, 1e-5f);
  EXPECT_NEAR(p.y, -2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 2.0f, 1e-5f);
}

TEST_F(CameraRotateTest, SetPosMovesTheWantedViewInTwentyEqualFrames) {
  Object target("Runner");
  CameraRotate* cam = makeCamera(place(target));
  frames(1);
  cam->SetPos(30.0f, -20.0f, 8.0f);
  frames(10);
  EXPECT_NEAR(cam->xDeg, 15.0f, 1e-4f);
  EXPECT_NEAR(cam->yDeg, -10.0f, 1e-4f);
  EXPECT_NEAR(cam->desiredDistance, 6.5f, 1e-4f);
  frames(9);
  EXPECT_TRUE(cam->moving);
  frames(1);
  EXPECT_FALSE(cam->moving);
  EXPECT_EQ(cam->xDeg, 30.0f) << "the last step lands exactly";
  EXPECT_EQ(cam->yDeg, -20.0f);
  EXPECT_EQ(cam->desiredDistance, 8.0f);

  // The current values as targets: nothing changes, and it still takes 20 frames.
  cam->SetPos(cam->xDeg, cam->yDeg, cam->desiredDistance);
  const float x = cam->xDeg, y = cam->yDeg, d = cam->desiredDistance;
  frames(19);
  EXPECT_TRUE(cam->moving);
  frames(1);
  EXPECT_FALSE(cam->moving);
  EXPECT_EQ(cam->xDeg, x);
  EXPECT_EQ(cam->yDeg, y);
  EXPECT_EQ(cam->desiredDistance, d);

  // A distance beyond the range is clamped by the orbit step.
  cam->SetPos(x, y, 50.0f);
  frames(25);
  EXPECT_FLOAT_EQ(cam->desiredDistance, cam->maxDistance);
}

}  // namespace
}  // namespace pk
