// The start scene's wait on the shipped scenes: `time` seconds of game time before the main
// menu, less what the player already saw of its picture while the game loaded (a browser page
// shows it then), never less than nothing and never more than the wait; what was seen counts
// once, so a later start scene in the run waits the whole time again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/app/application.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {

struct WaitCase {
  const char* name;
  float seen;         // seconds of the picture seen before the first frame
  const char* until;  // game seconds the start scene still shows, then the menu within 0.2 s
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class StartSceneTest : public testing::ShippedGameFixture<::testing::TestWithParam<WaitCase>> {
 protected:
  StartSceneTest() : ShippedGameFixture("pk_start_scene_") {}
  void run(const std::string& lines) {
    std::istringstream in(lines);
    out_.str("");
    EXPECT_EQ(console_->runScript(in, GetParam().name, "."), 0) << out_.str();
  }
  void TearDown() override {
    Application::setStartPictureSeen(0.0f);
    ShippedGameFixture::TearDown();
  }
};

TEST_P(StartSceneTest, WaitsItsTimeLessWhatWasSeenOnce) {
  const WaitCase& c = GetParam();
  Application::setStartPictureSeen(c.seen);
  const std::string still = c.until[0] == '0' ? "" : std::string("advance ") + c.until + "\n";
  run("boot\nexpect SceneSwitch_GP.time == 3\n" + still +
      "expect scene == StartScene\nuntil scene == MainMenu 0.2\n");
  // Seen once: another start scene loaded in this run, and that of a relaunch, wait 3 s.
  for (const char* again : {"load StartScene\n", "restart\n"})
    run(std::string(again) +
        "advance 2.9\nexpect scene == StartScene\nuntil scene == MainMenu 0.2\n");
}

INSTANTIATE_TEST_SUITE_P(Seen, StartSceneTest,
                         ::testing::Values(WaitCase{"Nothing", 0.0f, "2.9"},
                                           WaitCase{"ASecondAndAHalf", 1.5f, "1.4"},
                                           WaitCase{"AllOfItAndMore", 7.0f, "0"},
                                           WaitCase{"NegativeIsNothing", -2.0f, "2.9"}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pk
