// The ten shooting-range layouts as shipped, each played in the real level scene: aiming at every
// target in turn with perfect aim wins it with the bullets given (every shot lands on the target
// aimed at, so no target hides another), and shooting the dirt on purpose loses it. The layouts'
// numbers agree with their objects and the level's countdown, and get harder level by level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "play/game_play_script.h"
#include "play/shooting_handler.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

class RangeLayoutsTest : public testing::ShippedGameFixture<::testing::TestWithParam<int>> {
 protected:
  RangeLayoutsTest() : ShippedGameFixture("pk_range_") {}
  void run(const std::string& lines) {
    std::istringstream in(lines);
    out_.str("");
    EXPECT_EQ(console_->runScript(in, "range", "."), 0) << out_.str();
  }
  // Loads the level and starts its countdown; the layout's numbers are checked on the way.
  shootingHandler& startLevel(int level) {
    run("pref set Privacy int 1\nset LevelSelectionScript.currentModeName Shooting\n"
        "pref set ShootingLevel int " +
        std::to_string(level) +
        "\nget log\nload ShootingLevel\nframes 1\nexpect log lacks shootingHandler\nexpect log "
        "lacks Pistol\n"
        "call GamePlayScript.GameStartFun\n");
    shootingHandler* h = shootingHandler::instance.get();
    EXPECT_NE(h, nullptr);
    return *h;
  }
};

TEST_P(RangeLayoutsTest, PerfectAimWinsAndShootingTheDirtLoses) {
  const int level = GetParam();
  shootingHandler& h = startLevel(level);
  ASSERT_EQ(h.currentLevel, level - 1);
  const LevelScript& l = *h._levelsNew[static_cast<std::size_t>(level - 1)];
  ASSERT_NE(GamePlayScript::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, static_cast<float>(l.time)) << "time and LevelTime";
  EXPECT_EQ(h.bullets, l.bullets);
  EXPECT_EQ(h.Targetcount, l.TargetCount);

  int shots = 0;
  while (h.bullets > 0 && h.score < h.TotalScores) {
    const int before = h.score;
    run("let t ScoreScript.parent.position\ncall Pistol.AimAt ${t}\n"
        "call shootingHandler.Shoot true\ncall shootingHandler.Shoot false\nframes 1\n");
    ++shots;
    ASSERT_GT(h.score, before) << "shot " << shots << " missed the target aimed at";
  }
  EXPECT_GE(h.score, h.TotalScores);
  EXPECT_LE(shots, l.bullets);
  EXPECT_FALSE(h.gameover);
  run("advance 0.8\nexpect GamePlayScript.GameComplete == true\n"
      "expect GamePlayScript.failedImg.active == false\n");

  shootingHandler& again = startLevel(level);
  while (again.bullets > 0) {
    run("call Pistol.AimAt \"-1.5 0.02 " + std::to_string(5.0 + level * 0.2) +
        "\"\ncall shootingHandler.Shoot true\nexpect Pistol.lastHitName == Dirt0\nframes 1\n");
  }
  EXPECT_EQ(again.score, 0);
  EXPECT_TRUE(again.gameover);
  run("expect GamePlayScript.failedImg.active == true\nadvance 0.8\n"
      "expect GamePlayScript.GameComplete == true\nexpect GamePlayScript.totalCoins == 0\n");
}

INSTANTIATE_TEST_SUITE_P(Levels, RangeLayoutsTest, ::testing::Range(1, 11));

TEST(RangeLayouts, GetHarderLevelByLevel) {
  Log::setEcho(false);
  GameOptions options;
  options.paths = findAssets({}, nullptr);
  options.dataDir = fs::temp_directory_path() / ("pk_range_d_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  Game game(options, registerGameTypes);
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  std::ostringstream out;
  Console console(game, out);
  std::istringstream in(
      "set LevelSelectionScript.currentModeName Shooting\npref set ShootingLevel int 1\n"
      "load ShootingLevel\nframes 1\n");
  ASSERT_EQ(console.runScript(in, "range", "."), 0) << out.str();
  const shootingHandler& h = *shootingHandler::instance;
  ASSERT_EQ(h._levelsNew.size(), 10u);
  int lastSpare = 1 << 20;
  int lastTargets = 0;
  for (const auto& ref : h._levelsNew) {
    const LevelScript& l = *ref;
    const int spare = l.bullets - l.TargetCount;
    EXPECT_GE(spare, 0) << l.name1;
    EXPECT_LE(spare, lastSpare) << l.name1 << ": more spare bullets than the level before";
    EXPECT_GE(l.TargetCount, lastTargets) << l.name1 << ": fewer targets than the level before";
    lastSpare = spare;
    lastTargets = l.TargetCount;
  }
  EXPECT_LT(h._levelsNew.back()->bullets - h._levelsNew.back()->TargetCount,
            h._levelsNew.front()->bullets - h._levelsNew.front()->TargetCount);
  fs::remove_all(options.dataDir);
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
