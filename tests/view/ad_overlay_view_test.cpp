// The test ads over the game: what is drawn for a banner and a full-screen ad, and how the
// pointer and the back key reach a full-screen ad's buttons (and never the game under it).
#include "platform/view/ad_overlay_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/first_native_ad.h"
#include "platform/adsdk/reachability.h"
#include "platform/render/sprite_catalog.h"

namespace pk {
namespace {

class AdOverlayViewTest : public ::testing::Test {
 protected:
  void SetUp() override { AdWorld::dropPending(); }
  void TearDown() override { AdWorld::dropPending(); }
  void show(AdFormat f, float seconds = 5.0f) {
    AdWorld::present(AdNetwork::First, f, seconds, AdVideoEnd::Finished,
                     [this](AdVideoEnd how) { ends.push_back(how); });
  }
  // One frame: build, then the pointer moves to `at` and goes down or up.
  bool pointer(glm::vec2 at, bool down) {
    view.build(window, list);
    input.beginFrame();
    input.pointerMoved(at);
    input.pointerButton(PointerButton::Primary, down);
    return view.handleInput(input);
  }
  void tap(glm::vec2 at) {
    pointer(at, true);
    pointer(at, false);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const UiCommand& c : list.commands())
      if (c.kind == UiCommandKind::Text) out.emplace_back(list.textOf(c));
    return out;
  }
  static glm::vec2 centre(const AdBox& b) { return b.min + b.size * 0.5f; }
  bool hasText(const std::string& t) const {
    for (const std::string& s : texts())
      if (s == t) return true;
    return false;
  }

  AdOverlayView view;
  UiDrawList list;
  InputState input;
  std::vector<AdVideoEnd> ends;
  glm::vec2 window{1920.0f, 1080.0f};
  FullScreenAdLayout layout = fullScreenAdLayout(window);
};

TEST_F(AdOverlayViewTest, NothingUpDrawsNothingAndLeavesTheInputToTheGame) {
  EXPECT_FALSE(pointer(centre(layout.closeButton), true));
  view.build(window, list);
  EXPECT_TRUE(list.commands().empty());
}

TEST_F(AdOverlayViewTest, AnInterstitialCoversTheScreenAndClosesOnATapOfItsButton) {
  show(AdFormat::Interstitial);
  view.build(window, list);
  ASSERT_FALSE(list.commands().empty());
  const Rect& first = list.commands().front().rect;
  EXPECT_FLOAT_EQ(first.w, window.x);
  EXPECT_FLOAT_EQ(first.h, window.y);
  EXPECT_TRUE(hasText("Test ad"));
  // Taps elsewhere are the ad's too: the game gets no input while it covers the screen.
  EXPECT_TRUE(pointer(window * 0.5f, true));
  EXPECT_TRUE(pointer(window * 0.5f, false));
  EXPECT_TRUE(ends.empty());
  // Down on the close button, slid off before letting go: no tap.
  pointer(centre(layout.closeButton), true);
  pointer(window * 0.5f, false);
  EXPECT_TRUE(ends.empty());
  tap(centre(layout.closeButton));
  EXPECT_EQ(ends, std::vector<AdVideoEnd>{AdVideoEnd::Finished});
  EXPECT_FALSE(pointer(window * 0.5f, true));
}

TEST_F(AdOverlayViewTest, ARewardedVideoShowsItsCountdownAndSkipsOnlyByItsButton) {
  show(AdFormat::Rewarded, 5.0f);
  view.build(window, list);
  EXPECT_TRUE(hasText("5"));
  EXPECT_TRUE(hasText("Skip video"));
  for (int i = 0; i < 90; ++i) AdWorld::tick(1.0f / 60.0f);
  view.build(window, list);
  EXPECT_TRUE(hasText("4"));
  // The back key and a tap where an interstitial's close button would be do nothing.
  input.beginFrame();
  input.key(Key::Escape, true);
  EXPECT_TRUE(view.handleInput(input));
  input.key(Key::Escape, false);
  tap(centre(layout.closeButton));
  EXPECT_TRUE(ends.empty());
  tap(centre(layout.skipButton));
  EXPECT_EQ(ends, std::vector<AdVideoEnd>{AdVideoEnd::Skipped});
}

TEST_F(AdOverlayViewTest, TheBackKeyClosesAnInterstitial) {
  show(AdFormat::Interstitial);
  view.build(window, list);
  input.beginFrame();
  input.key(Key::Escape, true);
  EXPECT_TRUE(view.handleInput(input));
  EXPECT_EQ(ends, std::vector<AdVideoEnd>{AdVideoEnd::Finished});
}

TEST_F(AdOverlayViewTest, ALoadedBannerIsDrawnAtItsAnchorUnderAFullScreenAd) {
  NetReachability::set(Reachability::LocalNetwork);
  FirstNetwork::start("test-app");
  auto banner = FirstNetwork::create(AdFormat::Banner, "banner-unit");
  banner->size = FirstAdSize::MediumRectangle();
  banner->anchor = FirstAnchor::TopRight;
  banner->load({});
  AdWorld::tick(1.0f / 60.0f);
  ASSERT_TRUE(banner->visible());
  view.build(window, list);
  ASSERT_FALSE(list.commands().empty());
  const AdBox want = bannerBox(window, FirstNetwork::deviceScale(), banner->size, banner->anchor);
  const Rect& strip = list.commands().front().rect;
  EXPECT_FLOAT_EQ(strip.x, want.min.x);
  EXPECT_FLOAT_EQ(strip.y, 0.0f);
  EXPECT_FLOAT_EQ(strip.x + strip.w, window.x);
  EXPECT_FLOAT_EQ(strip.h, want.size.y);
  EXPECT_TRUE(hasText("Test banner 300x250"));
  EXPECT_FALSE(pointer(centre(want), true));  // a banner leaves the game its input
  // A full-screen ad is drawn after the banner, so over it.
  show(AdFormat::Interstitial);
  view.build(window, list);
  EXPECT_FLOAT_EQ(list.commands().front().rect.w, want.size.x);
  bool coverAfterBanner = false;
  for (std::size_t i = 1; i < list.commands().size(); ++i)
    coverAfterBanner |=
        list.commands()[i].rect.w == window.x && list.commands()[i].rect.h == window.y;
  EXPECT_TRUE(coverAfterBanner);
  AdOverlay::press(AdButton::Close);
  banner->hide();
  view.build(window, list);
  EXPECT_FALSE(hasText("Test banner 300x250"));
  FirstNetwork::resetForRelaunch();
  NetReachability::set(Reachability::NotReachable);
}

// A native ad is drawn by the scene's own panel: its pictures must be sprites the window has.
TEST_F(AdOverlayViewTest, ATestNativeAdsPicturesAreSpritesTheWindowCanDraw) {
  NetReachability::set(Reachability::LocalNetwork);
  FirstNetwork::start("test-app");
  std::shared_ptr<FirstNativeAd> loaded;
  FirstNativeLoader::load(
      "native-unit", [&](std::shared_ptr<FirstNativeAd> ad) { loaded = std::move(ad); }, nullptr);
  AdWorld::tick(1.0f / 60.0f);
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(loaded->images.empty());
  for (const std::string& name : loaded->images) EXPECT_NE(spriteByName(name), 0u) << name;
  EXPECT_NE(spriteByName(loaded->adChoicesLogo), 0u) << loaded->adChoicesLogo;
  FirstNetwork::resetForRelaunch();
  NetReachability::set(Reachability::NotReachable);
}

}  // namespace
}  // namespace pk
