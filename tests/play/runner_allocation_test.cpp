// The runner in the real level scene, steered by the on-screen stick and jump button through
// action-button zones, a crouch passage and its stand-up zone and monkey bars: once warm, its
// frames (controller, animator, pose, triggers, the game's hooks and sounds) allocate nothing.
// The level's own course is set aside: the zones lie on flat ground of their own. The run is
// recorded all along (one sample per fixed step) and the bot's ghost runs beside it.
// This binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/controller/third_person_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "play/ghost_runner.h"
#include "play/level_records.h"
#include "shell/level/character_manager.h"
#include "tests/fixtures/counting_new.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk::testing {
namespace {

class RunnerAllocation : public ShippedGameFixture<> {
 protected:
  RunnerAllocation() : ShippedGameFixture("pk_runner_alloc_") {}
  void run(const std::string& text) {
    std::istringstream script(text);
    ASSERT_EQ(console_->runScript(script, "runner", PK_RUNNER_COURSE_DIR), 0) << out_.str();
  }
  // Frames of running with a jump at the start; the allocations made inside the frames.
  long stretch(int frames) {
    run("call HoldButton#2.Press\n");
    long news = play(2);
    run("call HoldButton#2.Release\n");
    return news + play(frames - 2);
  }
  long play(int frames) {
    const long before = allocationsSoFar();
    for (int i = 0; i < frames; ++i) {
      game_->frame(1.0f / 60.0f);
      if (const ThirdPersonController* c = controller()) {
        hung = hung || c->hanging;
        crouched = crouched || c->inCrouchArea;
      }
    }
    return allocationsSoFar() - before;
  }
  static const ThirdPersonController* controller() {
    const Object* runner = CharacterManager::SelectedPlayer.get();
    return runner ? runner->getComponent<ThirdPersonController>() : nullptr;
  }
  bool hung = false, crouched = false;  // seen on the bars and in the passage
};

TEST_F(RunnerAllocation, RunningJumpingThroughZonesAllocatesNothing) {
  run("pref set Privacy int 1\npref set forestLevel int 1\n"
      "set LevelSelectionScript.currentModeName forest\nload GamePlay\nframes 2\n"
      "set LevelsHandlerScript.NewLevel.activeSelf false\nplace runner_course.json\n"
      "until GamePlayScript.OkBtn.active == true 10\npress GamePlayScript.GameStartFun\n"
      "call Joystick.BeginDrag\ncall Joystick.Drag \"0 -80\"\n");
  Object* runner = CharacterManager::SelectedPlayer.get();
  ASSERT_NE(runner, nullptr);
  // The first set of zones warms every path (pools, caches, the first sound of each kind).
  for (int i = 0; i < 40 && runner->position().z < 16.0f; ++i) play(20), stretch(30);
  ASSERT_GT(runner->position().z, 16.0f) << "the runner did not get through the first zones";
  ASSERT_LT(runner->position().z, 22.0f);
  EXPECT_TRUE(hung && crouched) << "the first bars and passage were not crossed";
  hung = crouched = false;
  const LevelRecords* records = Engine::current()->scenes().findFirst<LevelRecords>();
  ASSERT_NE(records, nullptr);
  ASSERT_TRUE(records->recording());
  ASSERT_TRUE(records->ghost && records->ghost->started()) << "no ghost racing the run";
  const int samplesBefore = records->sampleCount();
  long news = 0;
  for (int i = 0; i < 60 && runner->position().z < 34.0f; ++i) news += play(20) + stretch(30);
  EXPECT_GT(records->sampleCount(), samplesBefore + 100) << "the run was not recorded meanwhile";
  ASSERT_GT(runner->position().z, 34.0f) << "the runner did not get through the second zones";
  EXPECT_TRUE(hung && crouched) << "the second bars and passage were not crossed";
  EXPECT_EQ(news, 0) << "allocations while running the second set of zones";
}

}  // namespace
}  // namespace pk::testing
