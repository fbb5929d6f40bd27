// The course props over game time: the rocking angle and its pause, the blinking materials'
// cycle, the drone's removal, the show/hide zones on every entry, and the canvas-camera switch.
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/effects/world_text.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "tests/world/world_fixture.h"
#include "world/active_drone_flying.h"
#include "world/canvas_camera_handling.h"
#include "world/change_material_color.h"
#include "world/drone_flight.h"
#include "world/floating_label.h"
#include "world/object_switch_zones.h"
#include "world/ping_pong.h"
#include "world/shatter_pieces.h"

namespace pk {
namespace {

using PropsTest = WorldTest;

// Reads the world rotation, not the local one; glm gives the angles in radians, with the turn
// about z last.
float zDegrees(const Object& o) { return glm::degrees(glm::eulerAngles(o.rotation()).z); }

TEST_F(PropsTest, PingPongRocksOverZeroToTheLimitInGameTimeAndDropsOtherAxes) {
  PingPong proto;
  proto.rotateSpeed = 10.0f;
  proto.rotationLimit = 30.0f;
  struct Case {
    float time, z;
  };
  // The angle is time times speed, folded between 0 and the limit: 4.5 s gives 45, which comes
  // back to 60 - 45 = 15; 7 s gives 70, one full period of 60 plus 10; -1 s mirrors to 10.
  const Case cases[] = {{0, 0}, {1.5f, 15}, {3, 30}, {4.5f, 15}, {6, 0}, {7, 10}, {-1, 10}};
  for (const Case& c : cases) EXPECT_NEAR(proto.AngleAt(c.time), c.z, 1e-4f) << "t = " << c.time;

  Object o("Swing");
  // The tilt about x and y is here to be lost: the check below compares with a turn about z alone.
  o.setLocalEulerAngles({20.0f, 40.0f, 0.0f});
  auto* p = o.addComponent<PingPong>();
  p->rotateSpeed = 10.0f;
  p->rotationLimit = 30.0f;
  Object* swing = place(o);
  frames(30, 0.1f);  // game time 3 s
  const glm::quat want = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
  // A quaternion and its negative are the same rotation, hence the absolute value. 0.99999 allows
  // about half a degree of difference, whichever axis it is on.
  EXPECT_GT(std::fabs(glm::dot(swing->rotation(), want)), 0.99999f) << "only z, at the top";
  frames(30, 0.1f);
  EXPECT_NEAR(zDegrees(*swing), 0.0f, 1e-2f) << "back at 0 at 6 s";
  // Goes on to 6.5 s, where the angle is about 5 degrees, so the pause is tested on a swing that
  // is away from zero and moving.
  frames(5, 0.1f);
  const float held = zDegrees(*swing);
  Time::setTimeScale(0.0f);
  frames(20, 0.1f);
  EXPECT_FLOAT_EQ(zDegrees(*swing), held) << "stands still while paused";
}

TEST_F(PropsTest, ChangeMaterialColorShowsCol2ThenCol1ForFourTenthsEachAndStopsWhenPaused) {
  Object a("Light"), b("Sign");
  MeshRenderer* ra = a.addComponent<MeshRenderer>();
  // Two materials, so that the check on the second one can tell a change of the main slot from a
  // change of all slots.
  ra->materials = {Color{{0, 0, 0, 1}}, Color{{0.5f, 0.5f, 0.5f, 1}}};
  b.addComponent<MeshRenderer>();
  Object* la = place(a);
  Object* sb = place(b);
  Object p("Blinker");
  auto* blink = p.addComponent<changeMaterialColor>();
  // The renderers come from the placed objects, not from the prototypes `a` and `b`, because the
  // placed ones are sampled below.
  blink->mat = la->getComponent<MeshRenderer>();
  blink->mat1 = sb->getComponent<MeshRenderer>();  // mat2 left empty: skipped
  blink->col1 = Color{{1, 0, 0, 1}};
  blink->col2 = Color{{0, 0, 1, 1}};
  place(p);
  const Color red{{1, 0, 0, 1}}, blue{{0, 0, 1, 1}};
  MeshRenderer* first = la->getComponent<MeshRenderer>();
  MeshRenderer* second = sb->getComponent<MeshRenderer>();
  // Sampled mid-way through each 0.4 s half of the cycle.
  const struct {
    int frames;
    Color want;
  } samples[] = {{4, blue}, {8, red}, {8, blue}, {8, red}, {8, blue}};
  // The samples fall at 0.2, 0.6, 1.0, 1.4 and 1.8 s, each 0.2 s away from a colour change, so
  // rounding in the summed frame times can't flip a result.
  for (const auto& s : samples) {
    frames(s.frames, 0.05f);
    EXPECT_EQ(first->drawColor(), s.want) << "at " << Time::time() << " s";
    EXPECT_EQ(second->color, s.want) << "at " << Time::time() << " s";
  }
  EXPECT_EQ(first->materials[1], (Color{{0.5f, 0.5f, 0.5f, 1}})) << "only the main slot";
  Time::setTimeScale(0.0f);
  // These 2 s would reach 3.8 s if time ran on, which is 0.6 s into a 0.8 s cycle and so red;
  // staying blue therefore proves the pause.
  frames(40, 0.05f);
  EXPECT_EQ(second->color, blue) << "no blinking while paused";
}

TEST_F(PropsTest, TheDroneFliesAwayAtOnceAndIsGoneFourSecondsLater) {
  Object d("Drone");
  d.addComponent<Animator>();
  Object* drone = place(d);
  Object p("DroneStart");
  p.addComponent<ActiveDroneFlying>()->droneanim = drone->getComponent<Animator>();
  place(p);
  frames(1, 0.1f);
  EXPECT_TRUE(drone->getComponent<Animator>()->GetBool("flyaway"));
  // With the first frame this makes 39 steps of 0.1 s, just short of the four seconds.
  frames(38, 0.1f);
  EXPECT_EQ(rootsNamed("Drone"), 1) << "still there at 3.9 s";
  // Two frames, to 4.1 s, so that the result doesn't hang on how the sum of the steps rounds at
  // exactly 4 s.
  frames(2, 0.1f);
  EXPECT_EQ(rootsNamed("Drone"), 0);
  EXPECT_EQ(rootsNamed("DroneStart"), 1) << "only the drone's own object goes";

  Object lone("NoDrone");
  lone.addComponent<ActiveDroneFlying>();
  place(lone);
  frames(1);  // no animator: a warning, nothing removed
  EXPECT_EQ(rootsNamed("NoDrone"), 1);
}

TEST_F(PropsTest, ADroneHoversUntilSentOffThenFliesInGameTime) {
  Object d("Drone");
  d.setPosition({0.0f, 4.0f, 10.0f});
  Animator* a = d.addComponent<Animator>();
  auto* f = d.addComponent<DroneFlight>();
  // Set to the prototype's animator, yet the flag is later raised on the placed one: the test
  // relies on the placed drone following its own animator.
  f->droneanim = a;
  f->velocity = {2.0f, 1.0f, 0.0f};
  Object* drone = place(d);
  Animator* anim = drone->getComponent<Animator>();
  frames(30, 0.1f);
  EXPECT_EQ(drone->position(), glm::vec3(0.0f, 4.0f, 10.0f)) << "hovers before \"flyaway\"";
  anim->SetBool("flyaway", true);
  // One second at velocity (2, 1, 0) takes the drone from (0, 4) to (2, 5) in x and y.
  frames(10, 0.1f);
  EXPECT_NEAR(drone->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(drone->position().y, 5.0f, 1e-4f);
  Time::setTimeScale(0.0f);
  frames(10, 0.1f);
  EXPECT_NEAR(drone->position().x, 2.0f, 1e-4f) << "held in the air while paused";
  Time::setTimeScale(1.0f);
  anim->SetBool("flyaway", false);
  // Half a second more at 2 units a second adds 1 to x although the flag is down again, so the
  // flag only starts the flight.
  frames(5, 0.1f);
  EXPECT_NEAR(drone->position().x, 3.0f, 1e-4f) << "once sent off, it keeps going";
}

// A broken target shown: its pieces burst apart from where it stood, drop and lie on the floor;
// while paused they hang still; pieces past the limit stay put.
TEST_F(PropsTest, ShatterPiecesBurstApartAndComeToRestOnTheFloor) {
  Object b("Broken");
  // Placed inactive, so that the pieces can be added and their start noted before the burst.
  b.setActive(false);
  b.setPosition({0.0f, 1.5f, 10.0f});
  auto* shatter = b.addComponent<ShatterPieces>();
  shatter->floor = 0.05f;
  Object* broken = place(b);
  // One piece more than the limit, to see that the extra one is left out.
  const int kPieces = ShatterPieces::kMaxPieces + 1;
  for (int i = 0; i < kPieces; ++i) {
    Object piece("Piece" + std::to_string(i));
    // The first one at the very centre: it still flies off.
    piece.setLocalPosition(i == 0 ? glm::vec3(0.0f)
                                  : glm::vec3(0.1f * std::cos(float(i)), 0.05f, 0.0f));
    engine->instantiate(piece, broken);
  }
  const glm::vec3 centre = broken->position();
  std::vector<glm::vec3> start;
  // World positions, taken while nothing moves; the later checks measure against these.
  for (std::size_t i = 0; i < broken->childCount(); ++i)
    start.push_back(broken->child(i)->position());
  frames(10);
  EXPECT_EQ(broken->child(1)->position(), start[1]) << "nothing moves before it is shown";

  broken->setActive(true);
  ShatterPieces* s = broken->getComponent<ShatterPieces>();
  // Checked with no frame in between: activating the object is itself what launches the pieces.
  EXPECT_EQ(s->flying(), ShatterPieces::kMaxPieces);
  frames(6);  // 0.1 s: on the way up and out
  for (int i = 0; i < ShatterPieces::kMaxPieces; ++i) {
    const glm::vec3 p = broken->child(static_cast<std::size_t>(i))->position();
    EXPECT_GT(p.y, start[static_cast<std::size_t>(i)].y) << "piece " << i << " thrown upward";
    // Distance from the centre is taken in the ground plane only, so upward motion can't pass for
    // outward. Piece 0 starts at distance 0 and still has to get more than 0.1 away.
    EXPECT_GT(glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)),
              glm::length(glm::vec2(start[static_cast<std::size_t>(i)].x - centre.x,
                                    start[static_cast<std::size_t>(i)].z - centre.z)) +
                  0.1f)
        << "piece " << i << " thrown outward";
  }
  const glm::vec3 held = broken->child(2)->position();
  Time::setTimeScale(0.0f);
  frames(30);
  EXPECT_EQ(broken->child(2)->position(), held) << "hangs still while paused";
  Time::setTimeScale(1.0f);
  // Two seconds of game time, in which the pieces must come down to the floor at 0.05 and stop
  // counting as flying.
  frames(120);
  EXPECT_EQ(s->flying(), 0);
  for (int i = 0; i < ShatterPieces::kMaxPieces; ++i)
    EXPECT_NEAR(broken->child(static_cast<std::size_t>(i))->position().y, 0.05f, 1e-5f)
        << "piece " << i << " lies on the floor";
  EXPECT_EQ(broken->child(kPieces - 1)->position(), start.back()) << "past the limit: left alone";
}

TEST_F(PropsTest, AFloatingLabelRisesAndFadesOverItsLifeAndHoldsWhilePaused) {
  Object l("Label");
  l.setLocalPosition({0, 1, 0});
  l.addComponent<WorldText>()->color = Color{{1, 0.8f, 0.2f, 0.8f}};
  l.addComponent<FloatingLabel>()->riseSpeed = 1.2f;  // fades over the default 1.3 s
  Object* label = place(l);
  WorldText* text = label->getComponent<WorldText>();
  const struct {
    int frames;  // of 0.1 s
    float y, alpha;
  } samples[] = {{1, 1.12f, 0.8f * 12 / 13}, {5, 1.72f, 0.8f * 7 / 13}, {10, 2.92f, 0.0f}};
  // Samples add up to 0.1, 0.6 and 1.6 s. At 0.6 s the height is 1 + 1.2 * 0.6 = 1.72 and the
  // alpha 0.8 * (1 - 0.6 / 1.3) = 0.8 * 7 / 13. The last one lies past the 1.3 s fade: alpha stays
  // at 0, while the label still rises.
  for (const auto& s : samples) {
    frames(s.frames, 0.1f);
    EXPECT_NEAR(label->position().y, s.y, 1e-3f) << "at " << Time::time() << " s";
    EXPECT_NEAR(text->color.rgba.a, s.alpha, 1e-3f) << "at " << Time::time() << " s";
  }
  EXPECT_FLOAT_EQ(text->color.rgba.r, 1.0f) << "only the alpha fades";
  Time::setTimeScale(0.0f);
  const float held = label->position().y;
  frames(10, 0.1f);
  EXPECT_FLOAT_EQ(label->position().y, held) << "stands still while paused";
}

TEST_F(PropsTest, SwitchZonesActOnEveryEntry) {
  Object t("Bridge");
  Object* bridge = place(t);
  bridge->setActive(false);
  Object z1("ShowZone"), z2("HideZone");
  z1.addComponent<ActiveNextObj>()->obj = bridge;
  z2.addComponent<HideObject>()->obj = bridge;
  auto* show = place(z1)->getComponent<ActiveNextObj>();
  auto* hide = place(z2)->getComponent<HideObject>();
  // The second round shows that a zone isn't used up by its first entry.
  for (int entry = 0; entry < 2; ++entry) {
    show->OnEnter();
    EXPECT_TRUE(bridge->activeSelf()) << "entry " << entry;
    hide->OnEnter();
    EXPECT_FALSE(bridge->activeSelf()) << "entry " << entry;
  }
  // The frame after destroy() lets the removal complete; both zones still refer to the bridge, and
  // their calls must cope with that.
  engine->destroy(bridge);
  frames(1);
  show->OnEnter();  // the object is gone: nothing to do
  hide->OnEnter();
}

TEST_F(PropsTest, CanvasCameraHandlingSwitchesTheCanvasAndItsCamera) {
  Object c("UiCamera"), v("Canvas");
  // Starts disabled, so finding it enabled after place() is the handler's doing, without a frame
  // having run.
  c.addComponent<SceneCamera>()->setEnabled(false);
  v.addComponent<Canvas>();
  Object* camObj = place(c);
  Object* canvasObj = place(v);
  Object h("Handler");
  auto* proto = h.addComponent<CanvasCameraHandling>();
  proto->cam = camObj->getComponent<SceneCamera>();
  proto->canvas = canvasObj->getComponent<Canvas>();
  auto* handler = place(h)->getComponent<CanvasCameraHandling>();
  EXPECT_TRUE(camObj->getComponent<SceneCamera>()->enabled());
  EXPECT_EQ(canvasObj->getComponent<Canvas>()->renderMode, CanvasRenderMode::Camera);
  handler->setEnabled(false);
  EXPECT_FALSE(camObj->getComponent<SceneCamera>()->enabled());
  EXPECT_EQ(canvasObj->getComponent<Canvas>()->renderMode, CanvasRenderMode::Overlay);

  // Enabled again first, so that the switch-off below is a real change and has a canvas to set
  // back to Overlay.
  handler->setEnabled(true);
  engine->destroy(camObj);
  frames(1);
  handler->setEnabled(false);  // the camera is gone: only the canvas changes
  EXPECT_EQ(canvasObj->getComponent<Canvas>()->renderMode, CanvasRenderMode::Overlay);
}

}  // namespace
}  // namespace pk
