// The range's fire and aim controls as the window drives them: each frame the pointer goes
// through the UI view first and then reaches the aim, as SDL's mouse and finger events do. A press
// that a button takes (pause, start, resume, the fire button itself) never also fires a shot of
// its own; a press on open ground fires once; a finger put down far away does not fling the aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/view/ui_view.h"
#include "play/game_play_script.h"
#include "play/range_aim.h"
#include "play/score_script.h"
#include "play/shooting_handler.h"
#include "shell/level/character_manager.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {

constexpr glm::vec2 kWindow{1280.0f, 720.0f};
constexpr glm::vec2 kOpenGround{700.0f, 420.0f};  // the range itself, clear of every control

class RangeControlsTest : public testing::ShippedGameFixture<> {
 protected:
  RangeControlsTest() : ShippedGameFixture("pk_range_controls_") {}
  void SetUp() override {
    ShippedGameFixture::SetUp();
    Input::install(&input_);
    run("pref set Privacy int 1\nset LevelSelectionScript.currentModeName Shooting\n"
        "pref set ShootingLevel int 1\nload ShootingLevel\nframes 1\n"
        "until GamePlayScript.OkBtn.active == true 20\n");
    tap(centreOf("Canvas/StoryPanel/Card/OkBtn"));
    ASSERT_TRUE(GamePlayScript::GameStart) << "the start button was tapped";
    h_ = shootingHandler::instance.get();
    ASSERT_NE(h_, nullptr);
    aim_ = Engine::current()->scenes().findFirst<RangeAim>();
    ASSERT_NE(aim_, nullptr);
  }
  void TearDown() override {
    Input::install(nullptr);
    ShippedGameFixture::TearDown();
  }
  void run(const std::string& lines) {
    std::istringstream in(lines);
    out_.str("");
    EXPECT_EQ(console_->runScript(in, "controls", "."), 0) << out_.str();
  }
  // One frame: the pointer (a finger) moves to `at` (window pixels) and goes down or up.
  void frame(glm::vec2 at, bool down) {
    UiDrawList list;
    view_.build(kWindow, 0.0f, list);
    input_.beginFrame();
    input_.pointerMoved(at);
    input_.pointerButton(PointerButton::Primary, down);
    input_.touched();  // a finger: the range's on-screen buttons show for touch
    view_.handleInput(input_);
    game_->frame(1.0f / 60.0f);
  }
  // One frame in which the mouse moves by `by` (no button change): the aim follows it.
  void move(glm::vec2 by) {
    mouse_ += by;
    frame(mouse_, false);
  }
  void tap(glm::vec2 at) {
    frame(at, true);
    frame(at, false);
  }
  glm::vec2 centreOf(const char* path) {
    UiDrawList list;
    view_.build(kWindow, 0.0f, list);
    Object* o = Engine::current()->scenes().activeScene()->findPath(path);
    Rect r;
    if (!o || !view_.rectOf(*o, r)) {
      ADD_FAILURE() << path << " is not on screen";
      return kOpenGround;
    }
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }

  UiView view_;
  InputState input_;
  glm::vec2 mouse_ = kOpenGround;
  shootingHandler* h_ = nullptr;
  RangeAim* aim_ = nullptr;
};

TEST_F(RangeControlsTest, ButtonsTakeTheirPressesAndOpenGroundFires) {
  EXPECT_EQ(h_->bullets, 7) << "the start button's tap fired nothing";
  struct Case {
    const char* what;
    const char* button;  // nullptr: open ground
    int bulletsUsed;
    bool pausedAfter;
  };
  const Case cases[] = {
      {"open ground", nullptr, 1, false},
      {"the fire button", "Canvas/Controls/FireButton", 1, false},
      {"the pause button", "Canvas/Controls/PauseButton", 0, true},
      {"resume, on the pause dialog", "Canvas/PauseDialouge/Card/ResumeButton", 0, false},
      {"open ground again", nullptr, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = h_->bullets;
    const glm::vec2 at = c.button ? centreOf(c.button) : kOpenGround;
    tap(at);
    frame(at, false);
    EXPECT_EQ(before - h_->bullets, c.bulletsUsed);
    EXPECT_EQ(Time::timeScale() == 0.0f, c.pausedAfter);
    EXPECT_EQ(GamePlayScript::instance->PauseDialouge->activeInHierarchy(), c.pausedAfter);
    EXPECT_FALSE(h_->shootPose) << "every press was let go";
  }
}

TEST_F(RangeControlsTest, AFingerPutDownFarAwayFiresWithoutTurningAndADragTurns) {
  frame({300.0f, 500.0f}, false);  // where the last finger lifted
  const float yaw = aim_->yaw, pitch = aim_->pitch;
  frame({1000.0f, 200.0f}, true);  // the next one lands far from it
  EXPECT_FLOAT_EQ(aim_->yaw, yaw) << "the jump between fingers is no movement";
  EXPECT_FLOAT_EQ(aim_->pitch, pitch);
  EXPECT_EQ(h_->bullets, 6);
  frame({1050.0f, 200.0f}, true);  // dragged 50 px right: the aim turns right
  EXPECT_NEAR(aim_->yaw, yaw - 50.0f * aim_->sensitivity, 1e-4f);
  frame({1050.0f, 200.0f}, false);
  EXPECT_EQ(h_->bullets, 6) << "one press, one shot";

  // A drag that starts on the fire button holds fire and leaves the aim alone.
  const glm::vec2 fire = centreOf("Canvas/Controls/FireButton");
  const float held = aim_->yaw;
  frame(fire, true);
  frame(fire + glm::vec2(-30.0f, 0.0f), true);
  EXPECT_FLOAT_EQ(aim_->yaw, held);
  EXPECT_TRUE(h_->shootPose);
  frame(fire + glm::vec2(-30.0f, 0.0f), false);
  EXPECT_FALSE(h_->shootPose);
  EXPECT_EQ(h_->bullets, 5);
}

float degreesBetween(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A player's whole level with the mouse alone: move it until the crosshair sits on a target
// (the aim turns by the mouse's movement, the shot leaves along the aim), click on open ground,
// and so on until the score is reached; then the success panel shows and the payout is made.
TEST_F(RangeControlsTest, TheShooterTurnsWithTheAimAndKeepsThePistolInHerHands) {
  Object* gun = Engine::current()->scenes().activeScene()->findPath("ShooterRig/Main Camera/Gun");
  Object* shooter = CharacterManager::SelectedPlayer.get();
  ASSERT_TRUE(gun && shooter);
  // Where the pistol is as the shooter sees it, from her own place and facing.
  auto held = [&] {
    return glm::inverse(shooter->rotation()) * (gun->position() - shooter->position());
  };
  mouse_ = kOpenGround;
  frame(mouse_, false);  // the pointer comes to rest where the turns start
  aim_->yaw = aim_->pitch = 0.0f;
  aim_->Turn({0.0f, 0.0f});  // and the aim straight ahead
  const glm::vec3 atStart = held();
  const float ways[] = {250.0f, -500.0f};  // to one limit and well to the other side
  for (float by : ways) {
    move({by, 0.0f});
    EXPECT_GT(std::fabs(aim_->yaw), 20.0f) << "the aim turned";
    EXPECT_EQ(aim_->pitch, 0.0f) << "sideways only";
    EXPECT_LT(glm::length(held() - atStart), 0.01f)
        << "the pistol stays in her hands, yaw " << aim_->yaw;
  }
}

TEST_F(RangeControlsTest, APlayerWinsALevelByAimingWithTheMouseAndClicking) {
  run("pref set Cash int 0\npref set ShootingLevel int 2\nload ShootingLevel\nframes 1\n"
      "until GamePlayScript.OkBtn.active == true 20\n");
  tap(centreOf("Canvas/StoryPanel/Card/OkBtn"));
  h_ = shootingHandler::instance.get();
  aim_ = Engine::current()->scenes().findFirst<RangeAim>();
  ASSERT_TRUE(h_ && aim_ && h_->_pistol && h_->_pistol->startPoint);
  mouse_ = kOpenGround;
  frame(mouse_, false);
  const Object& shot = *h_->_pistol->startPoint;
  int clicks = 0;
  while (h_->score < h_->TotalScores && h_->bullets > 0) {
    // The first target still standing, as the player picks it.
    Object* target = [&] {
      std::vector<Object*> stack{h_->layout.get()};
      while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        auto* c = at->getComponent<Collider>();
        if (at->getComponent<ScoreScript>() && c && c->inWorld()) return at;
        for (const auto& child : at->children()) stack.push_back(child.get());
      }
      return static_cast<Object*>(nullptr);
    }();
    ASSERT_NE(target, nullptr) << "nothing left standing";
    // Steer: turn by what the crosshair is off by, a few mouse moves as a hand would.
    for (int step = 0; step < 20; ++step) {
      const glm::vec3 want = target->position() - shot.position();
      const glm::vec3 have = shot.forward();
      if (degreesBetween(want, have) < 0.3f) break;
      const float yawOff = glm::degrees(std::atan2(want.x, want.z) - std::atan2(have.x, have.z));
      const float pitchOff =
          glm::degrees(std::asin(glm::normalize(want).y) - std::asin(glm::normalize(have).y));
      move({-yawOff / aim_->sensitivity, -pitchOff / aim_->sensitivity});
    }
    ASSERT_LT(degreesBetween(target->position() - shot.position(), shot.forward()), 1.0f)
        << "the mouse could not bring the crosshair onto " << target->path();
    const int before = h_->score;
    frame(mouse_, true);
    frame(mouse_, false);
    ++clicks;
    ASSERT_GT(h_->score, before) << "click " << clicks << " missed " << target->path();
  }
  EXPECT_LE(clicks, h_->_levelsNew[1]->bullets);
  run("advance 0.8\nexpect GamePlayScript.GameComplete == true\n"
      "until GamePlayScript.CompleteDialog.active == true 10\n"
      "expect GamePlayScript.failedImg.active == false\n");
  const int payout = 500 + GamePlayScript::instance->gamePoints;
  EXPECT_EQ(GamePlayScript::instance->totalCoins, payout);
  run("expect pref Cash int == " + std::to_string(payout) + "\n");
}

}  // namespace
}  // namespace pk
