// The back key (Escape) on the real menu screens, routed by the UI view as in the window: it
// closes the topmost dialog or panel, otherwise takes the screen's own way back; a loading panel
// takes it, so a load already under way is never doubled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/view/ui_view.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

// One step of a case: console lines to run, then (when `back`) the back key, then the checks.
struct Step {
  // Newline-separated console lines, run as one script. Many end by expecting the dialog or panel
  // to be active, so the check after the key can't pass merely because nothing had opened.
  const char* before;
  // False for a step that only sets the scene up, such as the first of MainMenu.
  bool back;
  // Runs after the frame that back() ends with, so the effect of the key usually needs no "frames"
  // line first. The way back from CharacterSelection runs one more frame before expecting
  // MainMenu.
  const char* after;
};
// Steps share one game and run in order, each starting from the state the one before it left.
// Reordering or removing a step therefore changes what the later ones test.
struct BackCase {
  // Also becomes the test's name suffix, so it must be unique in the suite and hold only
  // characters GoogleTest accepts there: no spaces or dashes.
  const char* name;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// Passing TestWithParam as the fixture's base gives the shipped-game setup and GetParam() in one
// class. Console, output and game come from that base; the view and input state are added here to
// route the key.
class BackKeyTest : public testing::ShippedGameFixture<::testing::TestWithParam<BackCase>> {
 protected:
  BackKeyTest() : ShippedGameFixture("pk_back_key_") {}
  // Feeds the lines to the console as a script and expects it to return 0. A failure is recorded
  // without ending the test, so the remaining steps still run.
  void run(const char* lines, const std::string& label) {
    std::istringstream in(lines);
    // Emptied first, so a failure message shows the output of this script alone.
    out_.str("");
    EXPECT_EQ(console_->runScript(in, label, "."), 0) << out_.str();
  }
  // A press and release of Escape on what the last frame drew, then one frame.
  void back() {
    // The list is never drawn or checked; build() needs somewhere to write while it prepares the
    // view for the key.
    UiDrawList list;
    view_.build(kWindow, 0.0f, list);
    input_.beginFrame();
    input_.key(Key::Escape, true);
    view_.handleInput(input_);
    // A new input frame keeps the release apart from the press. input_ lives through all steps, so
    // without the release the key would still be down at the next back().
    input_.beginFrame();
    input_.key(Key::Escape, false);
    // Lets the game act on the key. A sixtieth of a second is far short of the 2.1 seconds the
    // loading cases advance, so they can still see the old scene or the loading panel right after
    // it.
    game_->frame(1.0f / 60.0f);
  }

  static constexpr glm::vec2 kWindow{1280.0f, 720.0f};
  UiView view_;
  InputState input_;
};

TEST_P(BackKeyTest, ClosesTheTopmostThenGoesBack) {
  const BackCase& c = GetParam();
  int i = 0;
  for (const Step& s : c.steps) {
    // Counted from 1, as in "MainMenu step 2", to tell which step a failure belongs to.
    const std::string label = std::string(c.name) + " step " + std::to_string(++i);
    run(s.before, label);
    if (s.back) back();
    run(s.after, label);
  }
}

// Privacy is set before the load, so the menu starts with it in place. The daily rewards panel is
// closed because the key goes to the topmost panel, and one left open could take the press meant
// for the settings.
constexpr const char* kMenu =
    "pref set Privacy int 1\nload MainMenu\nframes 1\ncall DailyRewards.ClosePanel\nframes 1\n";

// Expectations beyond the closed dialog show that the key declines and acts once. In MainMenu the
// second press opens the exit dialog and the third closes it with quit still false. In
// CharacterScreen 5000 cash opens the buy dialog, and Character1Status staying 0 shows nothing was
// bought; with 0 cash the other dialog appears. In the warehouse cases, levels 5 and 3 bring up
// different panels, and PauseDialouge must stay inactive, so one press doesn't close a panel and
// pause as well. OverlayOverTheModes loads its scene twice to get the overlay.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(
        BackCase{"MainMenu",
                 {{kMenu, false, ""},
                  {"press Object.SetActive true\nexpect SettingScript.VolumeSlider.active == true\n"
                   "frames 1\n",
                   true, "expect SettingScript.VolumeSlider.active == false\n"},
                  {"", true, "expect MainMenuScript.ExitDialouge.active == true\n"},
                  {"", true,
                   "expect MainMenuScript.ExitDialouge.active == false\nexpect quit == false\n"}}},
        BackCase{"CharacterScreen",
                 {{"pref set Cash int 5000\nload CharacterSelection\nframes 1\n"
                   "press CharacterSelection.RightClicked\npress "
                   "CharacterSelection.BuyButtonClicked\nframes 1\n"
                   "expect CharacterSelection.BuyDialog.active == true\n",
                   true,
                   "expect CharacterSelection.BuyDialog.active == false\n"
                   "expect CharacterSelection.BuyButton.active == true\n"
                   "expect pref Character1Status int == 0\nexpect scene == CharacterSelection\n"},
                  {"press CharacterSelection.LeftClicked\npref set Cash int 0\n"
                   "press TextureSelection.SelectTexture 2\nframes 1\n"
                   "expect CharacterSelection.NotEnoughCashDialog.active == true\n",
                   true,
                   "expect CharacterSelection.NotEnoughCashDialog.active == false\n"
                   "expect CharacterSelection.BuyButton.active == false\n"
                   "expect scene == CharacterSelection\n"},
                  {"", true, "frames 1\nexpect scene == MainMenu\n"}}},
        BackCase{"LevelGridThenModes",
                 {{"load LevelSelection\nframes 1\npress LevelSelectionScript.SelectMode desert\n"
                   "frames 1\nexpect LevelSelectionScript.LevelsPanel.active == true\n",
                   true,
                   "expect LevelSelectionScript.LevelsPanel.active == false\n"
                   "expect LevelSelectionScript.ModeSelection.active == true\n"
                   "expect scene == LevelSelection\n"},
                  {"", true,
                   "expect LevelSelectionScript.Loading.active == true\n"
                   "advance 2.1\nexpect scene == CharacterSelection\n"}}},
        BackCase{"LoadingTakesTheKey",
                 {{"load CharacterSelection\nframes 1\npress CharacterSelection.SelectCharacter\n"
                   "frames 1\nexpect CharacterSelection.Loading.active == true\n",
                   true,
                   "expect scene == CharacterSelection\nadvance 2.1\n"
                   "expect scene == LevelSelection\n"}}},
        BackCase{"OverlayOverTheModes",
                 {{"load LevelSelection\nframes 1\nload LevelSelection\nframes 1\n"
                   "expect LevelSelectionScript.customeInter.active == true\n",
                   true,
                   "expect LevelSelectionScript.customeInter.active == false\n"
                   "expect scene == LevelSelection\n"
                   "expect LevelSelectionScript.Loading.active == false\n"}}},
        // In a running level the key opens the pause panel, and on the panel it resumes.
        BackCase{
            "LevelPauseAndResume",
            {{"pref set forestLevel int 1\nset LevelSelectionScript.currentModeName forest\n"
              "load GamePlay\nframes 1\nuntil GamePlayScript.OkBtn.active == true 10\n"
              "press GamePlayScript.GameStartFun\nframes 1\n",
              true, "expect GamePlayScript.PauseDialouge.active == true\nexpect timescale == 0\n"},
             {"", true,
              "expect GamePlayScript.PauseDialouge.active == false\n"
              "expect timescale == 1\nexpect scene == GamePlay\n"}}},
        // A dialog over a running level holds it still; the key declines it and play goes on.
        BackCase{"LevelRatePanelDeclined",
                 {{"pref set warehouseLevel int 5\nset LevelSelectionScript.currentModeName "
                   "warehouse\nload GamePlay\nuntil GamePlayScript.OkBtn.active == true 10\n"
                   "press GamePlayScript.GameStartFun\nframes 1\n"
                   "expect GamePlayScript.RateDialouge.active == true\nexpect timescale == 0\n",
                   true,
                   "expect GamePlayScript.RateDialouge.active == false\nexpect timescale == 1\n"
                   "expect pref AlreadyRated int == 0\nexpect opened == \"\"\n"
                   "expect GamePlayScript.PauseDialouge.active == false\n"}}},
        BackCase{"LevelRunnerOfferDeclined",
                 {{"pref set warehouseLevel int 3\nset LevelSelectionScript.currentModeName "
                   "warehouse\nload GamePlay\nuntil GamePlayScript.OkBtn.active == true 10\n"
                   "press GamePlayScript.GameStartFun\nframes 1\n"
                   "expect GamePlayScript.LadyCharacterPanel.active == true\n"
                   "expect timescale == 0\n",
                   true,
                   "expect GamePlayScript.LadyCharacterPanel.active == false\n"
                   "expect timescale == 1\nexpect pref Character1Status int == 0\n"
                   "expect GamePlayScript.PauseDialouge.active == false\n"}}}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pk
