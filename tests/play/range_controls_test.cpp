// The range's fire and aim controls as the window drives them: each frame the pointer goes
// through the UI view first and then reaches the aim, as SDL's mouse and finger events do. A press
// that a button takes (pause, start, resume, the fire button itself) never also fires a shot of
// its own; a mouse click on open ground fires once, a finger there only aims; a finger put down
// far away does not fling the aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/play_controls.h"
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

// What drives the pointer, as the window and the console tell the input.
enum class Pointer { Finger, Mouse };

class RangeControlsTest : public testing::ShippedGameFixture<> {
 protected:
  RangeControlsTest() : ShippedGameFixture("pk_range_controls_") {}
  void SetUp() override {
    ShippedGameFixture::SetUp();
    // The on-screen controls show for the mouse too (a desktop player who turned them on), so
    // the fire button can be clicked as well as touched.
    touchMode_ = PlayControls::touchMode();
    PlayControls::setTouchMode(TouchControlsMode::Always);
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
    PlayControls::setTouchMode(touchMode_);
    ShippedGameFixture::TearDown();
  }
  void run(const std::string& lines) {
    std::istringstream in(lines);
    out_.str("");
    EXPECT_EQ(console_->runScript(in, "controls", "."), 0) << out_.str();
  }
  // One frame: the pointer moves to `at` (window pixels) and goes down or up.
  void frame(glm::vec2 at, bool down, Pointer by = Pointer::Finger) {
    UiDrawList list;
    view_.build(kWindow, 0.0f, list);
    input_.beginFrame();
    input_.pointerMoved(at);
    input_.pointerButton(PointerButton::Primary, down);
    if (by == Pointer::Finger)
      input_.touched();
    else
      input_.mouseUsed();
    view_.handleInput(input_);
    game_->frame(1.0f / 60.0f);
  }
  // One frame in which the mouse moves by `by` (no button change): the aim follows it.
  void move(glm::vec2 by) {
    mouse_ += by;
    frame(mouse_, false, Pointer::Mouse);
  }
  void tap(glm::vec2 at, Pointer by = Pointer::Finger) {
    frame(at, true, by);
    frame(at, false, by);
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
  TouchControlsMode touchMode_ = TouchControlsMode::Automatic;

  void winALevel(Pointer by);
  glm::vec2 mouse_ = kOpenGround;
  shootingHandler* h_ = nullptr;
  RangeAim* aim_ = nullptr;
};

TEST_F(RangeControlsTest, ButtonsTakeTheirPressesAndOnlyTheMouseFiresOnOpenGround) {
  EXPECT_EQ(h_->bullets, 7) << "the start button's tap fired nothing";
  struct Case {
    const char* what;
    Pointer by;
    const char* button;  // nullptr: open ground
    int bulletsUsed;
    bool pausedAfter;
  };
  const Case cases[] = {
      {"a finger on open ground only aims", Pointer::Finger, nullptr, 0, false},
      {"a mouse click on open ground", Pointer::Mouse, nullptr, 1, false},
      {"a finger on the fire button", Pointer::Finger, "Canvas/Controls/FireButton", 1, false},
      {"a click on the fire button", Pointer::Mouse, "Canvas/Controls/FireButton", 1, false},
      {"a finger on the pause button", Pointer::Finger, "Canvas/Controls/PauseButton", 0, true},
      {"a finger on resume", Pointer::Finger, "Canvas/PauseDialouge/Card/ResumeButton", 0, false},
      {"a click on the pause button", Pointer::Mouse, "Canvas/Controls/PauseButton", 0, true},
      {"a click on resume", Pointer::Mouse, "Canvas/PauseDialouge/Card/ResumeButton", 0, false},
      {"a finger after the mouse", Pointer::Finger, nullptr, 0, false},
      {"the mouse after a finger", Pointer::Mouse, nullptr, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = h_->bullets;
    const glm::vec2 at = c.button ? centreOf(c.button) : kOpenGround;
    tap(at, c.by);
    frame(at, false, c.by);
    EXPECT_EQ(before - h_->bullets, c.bulletsUsed);
    EXPECT_EQ(Time::timeScale() == 0.0f, c.pausedAfter);
    EXPECT_EQ(GamePlayScript::instance->PauseDialouge->activeInHierarchy(), c.pausedAfter);
    EXPECT_FALSE(h_->shootPose) << "every press was let go";
  }
}

// A key pressed while a finger aims (a phone with a keyboard; the jump key is the range's fire
// key) leaves the pointer the finger's: the finger lifting from open ground does not end the
// fire the key holds.
TEST_F(RangeControlsTest, AFingerLiftingDoesNotLetGoOfTheFireKey) {
  UiDrawList list;
  auto step = [&](auto feed) {
    view_.build(kWindow, 0.0f, list);
    input_.beginFrame();
    feed();
    view_.handleInput(input_);
    game_->frame(1.0f / 60.0f);
  };
  step([&] {
    input_.pointerMoved(kOpenGround);
    input_.pointerButton(PointerButton::Primary, true);
    input_.touched();
    input_.key(Key::Space, true);
  });
  EXPECT_EQ(h_->bullets, 6) << "the key fired once, the finger not at all";
  EXPECT_TRUE(h_->shootPose);
  step([&] { input_.pointerButton(PointerButton::Primary, false); });  // as a finger's lift comes
  EXPECT_TRUE(h_->shootPose) << "the key is still held";
  step([&] { input_.key(Key::Space, false); });
  EXPECT_FALSE(h_->shootPose);
  EXPECT_EQ(h_->bullets, 6);
}

TEST_F(RangeControlsTest, AFingerPutDownFarAwayNeitherFiresNorTurnsAndADragTurns) {
  frame({300.0f, 500.0f}, false);  // where the last finger lifted
  const float yaw = aim_->yaw, pitch = aim_->pitch;
  frame({1000.0f, 200.0f}, true);  // the next one lands far from it
  EXPECT_FLOAT_EQ(aim_->yaw, yaw) << "the jump between fingers is no movement";
  EXPECT_FLOAT_EQ(aim_->pitch, pitch);
  EXPECT_EQ(h_->bullets, 7) << "a finger on open ground aims, it does not fire";
  EXPECT_FALSE(h_->shootPose);
  frame({1050.0f, 200.0f}, true);  // dragged 50 px right: the aim turns right
  EXPECT_NEAR(aim_->yaw, yaw - 50.0f * aim_->sensitivity, 1e-4f);
  frame({1050.0f, 200.0f}, false);
  EXPECT_EQ(h_->bullets, 7) << "nor does lifting it";

  // A drag that starts on the fire button holds fire and leaves the aim alone.
  const glm::vec2 fire = centreOf("Canvas/Controls/FireButton");
  const float held = aim_->yaw;
  frame(fire, true);
  frame(fire + glm::vec2(-30.0f, 0.0f), true);
  EXPECT_FLOAT_EQ(aim_->yaw, held);
  EXPECT_TRUE(h_->shootPose);
  frame(fire + glm::vec2(-30.0f, 0.0f), false);
  EXPECT_FALSE(h_->shootPose);
  EXPECT_EQ(h_->bullets, 6);
}

float degreesBetween(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A player's whole level, with the mouse alone or by touch alone: turn the aim until the
// crosshair sits on a target (by moving the mouse, or by fingers dragging across the range, each
// put down where a hand would), fire (a click on open ground, or a tap on the fire button), and
// so on until the score is reached; then the success panel shows and the payout is made. A
// finger's aiming costs no bullets, so every bullet but the level's spare ones hits.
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

TEST_F(RangeControlsTest, APlayerWinsALevelByTheMouseOrByTouch) {
  for (const Pointer by : {Pointer::Mouse, Pointer::Finger}) {
    SCOPED_TRACE(by == Pointer::Mouse ? "the mouse" : "touch");
    winALevel(by);
  }
}

void RangeControlsTest::winALevel(Pointer by) {
  run("pref set Cash int 0\npref set ShootingLevel int 2\nload ShootingLevel\nframes 1\n"
      "until GamePlayScript.OkBtn.active == true 20\n");
  tap(centreOf("Canvas/StoryPanel/Card/OkBtn"), by);
  h_ = shootingHandler::instance.get();
  aim_ = Engine::current()->scenes().findFirst<RangeAim>();
  ASSERT_TRUE(h_ && aim_ && h_->_pistol && h_->_pistol->startPoint);
  mouse_ = kOpenGround;
  frame(mouse_, false, by);
  const glm::vec2 fireButton = centreOf("Canvas/Controls/FireButton");
  // Turns the aim by `pixels`: the mouse moves, or a finger comes down on the range, drags and
  // lifts (the next one comes down where the first did).
  auto turn = [&](glm::vec2 pixels) {
    if (by == Pointer::Mouse) return move(pixels);
    frame(kOpenGround, true, by);
    frame(kOpenGround + pixels, true, by);
    frame(kOpenGround + pixels, false, by);
  };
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
    // Steer: turn by what the crosshair is off by, a few moves as a hand would.
    for (int step = 0; step < 20; ++step) {
      const glm::vec3 want = target->position() - shot.position();
      const glm::vec3 have = shot.forward();
      if (degreesBetween(want, have) < 0.3f) break;
      const float yawOff = glm::degrees(std::atan2(want.x, want.z) - std::atan2(have.x, have.z));
      const float pitchOff =
          glm::degrees(std::asin(glm::normalize(want).y) - std::asin(glm::normalize(have).y));
      turn({-yawOff / aim_->sensitivity, -pitchOff / aim_->sensitivity});
    }
    ASSERT_LT(degreesBetween(target->position() - shot.position(), shot.forward()), 1.0f)
        << "the aim could not be brought onto " << target->path();
    const int before = h_->score;
    tap(by == Pointer::Mouse ? mouse_ : fireButton, by);
    ++clicks;
    ASSERT_GT(h_->score, before) << "shot " << clicks << " missed " << target->path();
  }
  EXPECT_LE(clicks, h_->_levelsNew[1]->bullets);
  EXPECT_EQ(h_->_levelsNew[1]->bullets - h_->bullets, clicks) << "only the shots cost bullets";
  run("advance 0.8\nexpect GamePlayScript.GameComplete == true\n"
      "until GamePlayScript.CompleteDialog.active == true 10\n"
      "expect GamePlayScript.failedImg.active == false\n");
  const int payout = 500 + GamePlayScript::instance->gamePoints;
  EXPECT_EQ(GamePlayScript::instance->totalCoins, payout);
  run("expect pref Cash int == " + std::to_string(payout) + "\n");
}

}  // namespace
}  // namespace pk
