// Where the menu screens' panels fall, in reference pixels, at the window shapes players use:
// the settings quality row sits centred inside its card with its ticks clear of the words, the
// outfit panel stays clear of the runner, the Select button and the flags, and the loading panels
// cover the whole screen as square scrims.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "tests/fixtures/shipped_game_fixture.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

bool overlap(const UiBox& a, const UiBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const UiBox& in, const UiBox& out) {
  return in.min.x >= out.min.x && in.min.y >= out.min.y && in.max.x <= out.max.x &&
         in.max.y <= out.max.y;
}

class MenuLayoutTest : public testing::ShippedGameFixture<::testing::Test> {
 protected:
  MenuLayoutTest() : ShippedGameFixture("pk_menu_layout_") {}
  void open(const std::string& scene) {
    std::istringstream in("load " + scene + "\nframes 1\n");
    ASSERT_EQ(console_->runScript(in, scene, "."), 0) << out_.str();
  }
  // A missing object fails the test (gtest reports the exception).
  const Object& find(const char* path) {
    Object* o = game_->engine().scenes().activeScene()->findPath(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
};

// The canvas of each window shape in reference pixels: 1280 wide, or 720 high, whichever fits.
const glm::vec2 kShapes[] = {{1280.0f, 720.0f}, {1280.0f, 960.0f}, {1600.0f, 720.0f}};

TEST_F(MenuLayoutTest, QualityRowIsCentredInItsCardWithTicksBesideTheWords) {
  open("MainMenu");
  for (glm::vec2 canvas : kShapes) {
    const UiBox card = layoutBox(find("Canvas/SettingsPanel/Card"), canvas);
    const UiBox low = layoutBox(find("Canvas/SettingsPanel/Card/Quality/Low"), canvas);
    const UiBox high = layoutBox(find("Canvas/SettingsPanel/Card/Quality/High"), canvas);
    EXPECT_GE(low.min.x - card.min.x, 24.0f) << "Low keeps clear of the card's edge";
    EXPECT_NEAR(low.min.x - card.min.x, card.max.x - high.max.x, 1.0f) << "centred";
    EXPECT_TRUE(inside(low, card) && inside(high, card));
    for (const char* choice : {"Low", "Medium", "High"}) {
      const std::string base = std::string("Canvas/SettingsPanel/Card/Quality/") + choice;
      const UiBox button = layoutBox(find(base.c_str()), canvas);
      const UiBox tick = layoutBox(find((base + "/Tick").c_str()), canvas);
      const UiBox label = layoutBox(find((base + "/Label").c_str()), canvas);
      EXPECT_TRUE(inside(tick, button)) << choice;
      // The word is centred in its label box; the tick ends before the widest word begins.
      constexpr float kWidestWord = 100.0f;  // "Medium" at the label's size
      EXPECT_LE(tick.max.x, label.center().x - kWidestWord / 2) << choice;
    }
  }
}

TEST_F(MenuLayoutTest, OutfitPanelKeepsClearOfTheRunnerSelectAndFlags) {
  open("CharacterSelection");
  for (glm::vec2 canvas : kShapes) {
    const UiBox panel = layoutBox(find("Canvas/TexturesPanel"), canvas);
    const UiBox select = layoutBox(find("Canvas/SelectButton"), canvas);
    const UiBox buy = layoutBox(find("Canvas/BuyButton"), canvas);
    const UiBox flags = layoutBox(find("Canvas/Flags"), canvas);
    EXPECT_FALSE(overlap(panel, select)) << canvas.x << "x" << canvas.y;
    EXPECT_FALSE(overlap(panel, buy));
    EXPECT_FALSE(overlap(panel, flags));
    // The runner stands in the middle of the screen: up to 58% of its width at 4:3, less on wider
    // shapes.
    EXPECT_GE(panel.min.x, canvas.x * 0.58f) << canvas.x << "x" << canvas.y;
  }
}

TEST_F(MenuLayoutTest, LoadingPanelsAreSquareAndCoverTheScreen) {
  for (const char* scene : {"MainMenu", "CharacterSelection", "LevelSelection"}) {
    open(scene);
    const Object& loading = find("Canvas/Loading");
    for (glm::vec2 canvas : kShapes) {
      const UiBox box = layoutBox(loading, canvas);
      EXPECT_TRUE(inside(UiBox{glm::vec2(0.0f), canvas}, box)) << scene;
    }
    const Image* image = loading.getComponent<Image>();
    ASSERT_NE(image, nullptr) << scene;
    // A scrim is drawn square; a panel look would round the corners and show the scene there.
    EXPECT_EQ(image->style, ImageLook::Scrim) << scene;
  }
}

}  // namespace
}  // namespace pk
