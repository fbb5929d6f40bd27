// Every adventure level as shipped, played by the autoplay bot in the real level scene with a
// player's input: each course must be finished within its LevelTime. The modes and levels come
// from the game's own tables, so a new mode's courses join by themselves; a level whose template
// has no course yet is reported and skipped. Each level's time and margin are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/controller/third_person_controller.h"
#include "platform/core/engine.h"
#include "play/autoplay_bot.h"
#include "play/autoplay_run.h"
#include "play/course_medals.h"
#include "play/course_route.h"
#include "play/game_play_script.h"
#include "play/level_records.h"
#include "shell/level/character_manager.h"
#include "shell/progress/game_modes.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {

class AutoplayLevelsTest : public testing::ShippedGameFixture<::testing::TestWithParam<int>> {
 protected:
  AutoplayLevelsTest() : ShippedGameFixture("pk_autoplay_") {}
};

// The bot's finished run sets the level's record with the run's time and wins gold, and the
// course's medal times are made from what the bot takes today: a course changed since its time
// was measured fails here until scripts/measure_bot_times has measured it again.
void expectRecordAndMedals(const std::string& spec, const AutoplayResult& r) {
  SceneManager& scenes = Engine::current()->scenes();
  const CourseMedals* medals = scenes.findFirst<CourseMedals>();
  const LevelRecords* records = scenes.findFirst<LevelRecords>();
  ASSERT_TRUE(medals) << spec << ": the course has no medal times (run scripts/measure_bot_times)";
  ASSERT_TRUE(records) << spec;
  EXPECT_NEAR(medals->botSeconds, r.seconds, 1.0f)
      << spec << ": the course file says the bot takes " << medals->botSeconds << " s, it took "
      << r.seconds << " s: run scripts/measure_bot_times";
  EXPECT_TRUE(records->outcome.newRecord) << spec;
  EXPECT_NEAR(records->outcome.hundredths / 100.0f, r.seconds, 0.05f) << spec;
  EXPECT_EQ(records->outcome.medal, Medal::Gold)
      << spec << " in " << r.seconds << " s, gold at " << medals->gold << " s";
  EXPECT_LT(medals->gold, medals->silver) << spec;
  EXPECT_LT(medals->silver, medals->bronze) << spec;
  EXPECT_LE(medals->bronze, r.limit) << spec;
  EXPECT_GE(records->sampleCount(), 2) << spec << ": no run was recorded";
  // The first run of a level races the bot's shipped run, made on this very course.
  EXPECT_EQ(records->ghostSource, "bot")
      << spec << ": no usable assets/runs file (run scripts/measure_bot_times)";
}

std::vector<int> adventureModes() {
  std::vector<int> out;
  for (std::size_t i = 0; i < kGameModes.size(); ++i)
    if (isAdventureMode(kGameModes[i].name)) out.push_back(static_cast<int>(i));
  return out;
}

TEST_P(AutoplayLevelsTest, EveryCourseIsFinishedWithinItsTime) {
  const std::string mode(kGameModes[static_cast<std::size_t>(GetParam())].name);
  int built = 0;
  for (int level = 1; level <= GamePlayScript::kLevelsPerMode; ++level) {
    const std::string spec = mode + ":" + std::to_string(level);
    const AutoplayResult r = autoplayLevel(spec, [this](float dt) {
      game_->frame(dt);
      return true;
    });
    if (!r.finished && r.line.find("has no course route") != std::string::npos) {
      std::printf("%-12s skipped: no course built yet\n", spec.c_str());
      continue;
    }
    ++built;
    std::printf("%s\n", r.line.c_str());  // the time and margin, or why not
    EXPECT_TRUE(r.finished) << r.line;
    EXPECT_GT(r.seconds, 0.0f) << spec;
    EXPECT_LE(r.seconds, r.limit) << spec;
    if (r.finished) expectRecordAndMedals(spec, r);
  }
  if (built == 0) GTEST_SKIP() << "mode " << mode << " has no courses yet";
}

// A run the clock beats is reported as such (and is not finished), whatever the bot was doing.
class AutoplayRunTest : public testing::ShippedGameFixture<> {
 protected:
  AutoplayRunTest() : ShippedGameFixture("pk_autoplay_run_") {}
};

TEST_F(AutoplayRunTest, ARunOutOfTimeIsNotFinished) {
  const AutoplayResult r = autoplayLevel("forest:1", [this](float dt) {
    game_->frame(dt);
    // three seconds on the clock at most: far too few for the course
    if (GamePlayScript::currentTime > 3.0f) GamePlayScript::currentTime = 3.0f;
    return true;
  });
  EXPECT_FALSE(r.finished);
  EXPECT_NE(r.line.find("not finished: the time ran out before route point"), std::string::npos)
      << r.line;
}

// The first level of each mode on the keyboard alone: WASD's eight directions at full speed,
// Space, C and E, as a keyboard player has them.
TEST_F(AutoplayRunTest, FirstLevelsAreFinishedOnTheKeyboard) {
  for (const char* spec : {"forest:1", "desert:1", "warehouse:1"}) {
    const AutoplayResult r = autoplayLevel(
        spec,
        [this](float dt) {
          game_->frame(dt);
          return true;
        },
        1.0f / 60.0f, true);
    std::printf("keyboard: %s\n", r.line.c_str());
    EXPECT_TRUE(r.finished) << r.line;
  }
}

// The free run's course is played through to its last point with a player's input, with no
// countdown to beat and no fall on the way.
TEST_F(AutoplayRunTest, TheFreeCourseIsRunToItsEnd) {
  std::istringstream script("pref set Privacy int 1\nload FreeMode\nframes 30\n");
  ASSERT_EQ(console_->runScript(script, "free", "."), 0) << out_.str();
  CourseRoute* route = Engine::current()->scenes().findFirst<CourseRoute>();
  Object* runner = CharacterManager::SelectedPlayer.get();
  ThirdPersonController* cc = runner ? runner->getComponent<ThirdPersonController>() : nullptr;
  ASSERT_TRUE(route && cc);
  AutoplayBot bot;
  std::string error;
  ASSERT_TRUE(bot.begin(*route, *cc, error)) << error;
  float lowest = runner->position().y;
  for (int i = 0; i < 60 * 120 && !bot.routeDone() && !bot.stuck(); ++i) {
    bot.steer(1.0f / 60.0f);
    game_->frame(1.0f / 60.0f);
    lowest = std::min(lowest, runner->position().y);
  }
  EXPECT_TRUE(bot.routeDone()) << "stopped before route point " << bot.pointIndex() + 1 << " of "
                               << bot.pointCount();
  // Every floor but the start stands high over the water, whose kill zone lies under the start.
  EXPECT_GT(lowest, -0.1f) << "the runner fell on the way";
  const glm::vec3 last = route->worldPoint(route->points.size() - 1);
  EXPECT_LT(glm::length(runner->position() - last), 1.5f) << "the runner is not at the end";
  bot.end();
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayLevelsTest, ::testing::ValuesIn(adventureModes()),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string(kGameModes[static_cast<std::size_t>(p.param)].name);
                         });

}  // namespace
}  // namespace pk
