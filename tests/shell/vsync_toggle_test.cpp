// The Controls panel's VSync on the real main menu: the player's to turn on and off where the
// game paces its own frames, and shown on and out of reach where the platform paces them to the
// display (the browser's animation frames), since a toggle there would change nothing but its
// label. The stored choice is kept either way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/app/application.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {

struct VsyncCase {
  const char* name;
  bool pacedByDisplay;
  // How the toggle is reached: a tap ("press": the console refuses a button out of reach) or its
  // op called directly ("call": whatever else might).
  const char* reach;
  // The panel as it opens, then after the toggle.
  const char* labelFirst;
  const char* labelAfterPress;
  bool buttonInteractable;
  int storedAfterPress;
};

void PrintTo(const VsyncCase& c, std::ostream* os) { *os << c.name; }

class VsyncToggleTest : public testing::ShippedGameFixture<::testing::TestWithParam<VsyncCase>> {
 protected:
  VsyncToggleTest() : ShippedGameFixture("pk_vsync_toggle_") {}
  void SetUp() override {
    // As the platform says before the game starts and reads its stored settings.
    Application::setPacedByDisplay(GetParam().pacedByDisplay);
    ShippedGameFixture::SetUp();
  }
  void TearDown() override {
    ShippedGameFixture::TearDown();
    Application::setPacedByDisplay(false);
    Application::setVsync(false);
  }
  void run(const std::string& lines) {
    std::istringstream in(lines);
    out_.str("");
    EXPECT_EQ(console_->runScript(in, "vsync", "."), 0) << out_.str();
  }
};

TEST_P(VsyncToggleTest, TheToggleIsThePlayersOnlyWhereTheGamePacesItsFrames) {
  const VsyncCase& c = GetParam();
  run("pref set Privacy int 1\npref set Vsync int 0\nboot\nuntil scene == MainMenu 10\n"
      "set DailyRewards.panel.active false\nset ControlsScript.active true\nframes 1\n");
  const std::string interactable = c.buttonInteractable ? "true" : "false";
  run(std::string("expect ControlsScript.VsyncLabel.text == \"") + c.labelFirst + "\"\n" +
      "expect ControlsScript.VsyncButton.interactable == " + interactable + "\n" + c.reach +
      " ControlsScript.ToggleVsync\nframes 1\n" + "expect ControlsScript.VsyncLabel.text == \"" +
      c.labelAfterPress + "\"\n" +
      "expect ControlsScript.VsyncButton.interactable == " + interactable + "\n" +
      "expect pref Vsync int == " + std::to_string(c.storedAfterPress) + "\n");
  EXPECT_TRUE(Application::vsync()) << "on after the press, or on all along";
}

INSTANTIATE_TEST_SUITE_P(Platforms, VsyncToggleTest,
                         ::testing::Values(VsyncCase{"the game paces itself", false, "press",
                                                     "VSync: Off", "VSync: On", true, 1},
                                           VsyncCase{"the display paces the frames", true, "call",
                                                     "VSync: On", "VSync: On", false, 0}),
                         [](const ::testing::TestParamInfo<VsyncCase>& i) {
                           return std::string(i.param.pacedByDisplay ? "PacedByDisplay"
                                                                     : "PacedByTheGame");
                         });

}  // namespace
}  // namespace pk
