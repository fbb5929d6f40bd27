// The test ads' layout maths (banner anchors and sizes, the full-screen ad's parts) and what the
// player's close and skip buttons do to an ad on the screen.
#include "platform/adsdk/ad_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ads/admob_gp.h"

namespace pk {
namespace {

// Uses EXPECT so that a wrong box reports all of its differing numbers, with `what` naming the
// case.
void expectBox(const AdBox& b, glm::vec2 min, glm::vec2 size, const char* what) {
  EXPECT_FLOAT_EQ(b.min.x, min.x) << what;
  EXPECT_FLOAT_EQ(b.min.y, min.y) << what;
  EXPECT_FLOAT_EQ(b.size.x, size.x) << what;
  EXPECT_FLOAT_EQ(b.size.y, size.y) << what;
}

// Edges count as inside, so a box flush with the screen border passes.
bool inside(const AdBox& inner, const AdBox& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
         inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
}

// Strict comparisons let boxes share an edge: spans 0 to 10 and 10 to 20 do not overlap, as 10 <
// 10 is false.
bool overlap(const AdBox& a, const AdBox& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// y grows downward. For a 320 by 50 banner on this screen the right edge gives x = 1280 - 320 =
// 960 and the centre half of that, 480; the bottom gives y = 720 - 50 = 670 and the centre 335.
TEST(BannerLayout, EachAnchorSitsFlushWithItsEdgesAndCentredAlongTheOthers) {
  const glm::vec2 screen{1280.0f, 720.0f};
  struct Case {
    FirstAnchor anchor;
    glm::vec2 min;
  } cases[] = {
      {FirstAnchor::Bottom, {480.0f, 670.0f}},   {FirstAnchor::Top, {480.0f, 0.0f}},
      {FirstAnchor::TopLeft, {0.0f, 0.0f}},      {FirstAnchor::TopRight, {960.0f, 0.0f}},
      {FirstAnchor::BottomLeft, {0.0f, 670.0f}}, {FirstAnchor::BottomRight, {960.0f, 670.0f}},
      {FirstAnchor::Center, {480.0f, 335.0f}},
  };
  for (const Case& c : cases)
    expectBox(bannerBox(screen, 1.0f, FirstAdSize::Banner(), c.anchor), c.min, {320.0f, 50.0f},
              anchorName(c.anchor));
}

// A banner along the bottom cuts the UI off at its top edge: 720 - 90 = 630, or 720 - 2 * 50 = 620
// at scale 2. The oversized box is 500 pixels tall and would leave 220, so the lower limit of half
// the screen, 360, applies instead.
TEST(BannerLayout, TheGameUiStopsAboveABannerAlongTheBottomAndIgnoresOthers) {
  const glm::vec2 screen{1280.0f, 720.0f};
  struct Case {
    const char* what;
    FirstAdSize size;
    FirstAnchor anchor;
    float scale;
    float uiHeight;
  } cases[] = {
      {"full-width strip", FirstAdSize{1280, 90, true}, FirstAnchor::Bottom, 1.0f, 630.0f},
      {"bottom corner", FirstAdSize::Banner(), FirstAnchor::BottomRight, 1.0f, 670.0f},
      {"scaled", FirstAdSize::Banner(), FirstAnchor::BottomLeft, 2.0f, 620.0f},
      {"top", FirstAdSize::Banner(), FirstAnchor::Top, 1.0f, 720.0f},
      {"top corner", FirstAdSize::Banner(), FirstAnchor::TopLeft, 1.0f, 720.0f},
      {"centre", FirstAdSize::MediumRectangle(), FirstAnchor::Center, 1.0f, 720.0f},
      // a box taller than half the screen still leaves the UI its upper half
      {"oversized", FirstAdSize::MediumRectangle(), FirstAnchor::Bottom, 2.0f, 360.0f},
  };
  for (const Case& c : cases) {
    const glm::vec2 ui = uiAreaBeside(screen, bannerBox(screen, c.scale, c.size, c.anchor));
    // The full width is kept even beside a corner banner; just the height gives way.
    EXPECT_FLOAT_EQ(ui.x, screen.x) << c.what;
    EXPECT_FLOAT_EQ(ui.y, c.uiHeight) << c.what;
  }
}

// Pixels are units times scale: 468 by 60 at 1.5 gives 702 by 90. A smart banner takes its width
// from the screen instead. A scale of 0 counts as 1, or the banner would have no size.
TEST(BannerLayout, StandardSizesScaleWithTheDeviceAndSmartBannersSpanTheScreen) {
  const glm::vec2 screen{2400.0f, 1080.0f};
  struct Case {
    const char* name;
    FirstAdSize size;
    float scale;
    glm::vec2 pixels;
  } cases[] = {
      {"Banner", FirstAdSize::Banner(), 2.0f, {640.0f, 100.0f}},
      {"MediumRectangle", FirstAdSize::MediumRectangle(), 2.0f, {600.0f, 500.0f}},
      {"IABBanner", FirstAdSize::IABBanner(), 1.5f, {702.0f, 90.0f}},
      {"Leaderboard", FirstAdSize::Leaderboard(), 1.0f, {728.0f, 90.0f}},
      {"SmartBanner", FirstAdSize::SmartBanner(), 3.0f, {2400.0f, 150.0f}},
      {"no scale reported", FirstAdSize::Banner(), 0.0f, {320.0f, 50.0f}},
  };
  for (const Case& c : cases) {
    const glm::vec2 px = bannerPixels(screen, c.scale, c.size);
    EXPECT_FLOAT_EQ(px.x, c.pixels.x) << c.name;
    EXPECT_FLOAT_EQ(px.y, c.pixels.y) << c.name;
  }
}

TEST(BannerLayout, AnAdaptiveBannerFillsTheWidthItWasAskedFor) {
  // A 2160-pixel screen at scale 2 asks for 1080 units, which draw as the full width again.
  const float scale = 2.0f;
  // The first argument, the safe area, is 0 here, so the screen width is used: 2160 / 2 = 1080.
  const int units = AdMob_GP::adaptiveWidth(0.0f, 2160.0f, scale);
  ASSERT_EQ(units, 1080);
  const FirstAdSize size = FirstNetwork::adaptiveBannerSize(units);
  const AdBox box = bannerBox({2160.0f, 1080.0f}, scale, size, FirstAnchor::Bottom);
  EXPECT_FLOAT_EQ(box.min.x, 0.0f);
  EXPECT_FLOAT_EQ(box.size.x, 2160.0f);
  EXPECT_FLOAT_EQ(box.max().y, 1080.0f);
  // The network picks the height for the width, so the expected value comes from the returned
  // size, not from a fixed number.
  EXPECT_FLOAT_EQ(box.size.y, static_cast<float>(size.height) * scale);
  // A fractional width truncates, so the strip never overhangs the screen.
  const int narrow = AdMob_GP::adaptiveWidth(0.0f, 1079.9f, 1.0f);
  // 1079.9 is cut to 1079 units; rounding to 1080 would put the strip 0.1 pixel over the edge.
  EXPECT_LE(bannerPixels({1079.9f, 600.0f}, 1.0f, FirstNetwork::adaptiveBannerSize(narrow)).x,
            1079.9f);
}

// Checks how the parts lie relative to each other and to the screen, not exact pixels, so it holds
// for both orientations and for a small 640 by 360 screen.
TEST(FullScreenAdLayout, ButtonsStayOnScreenApartAndAFingerWide) {
  const glm::vec2 screens[] = {
      {1280.0f, 720.0f}, {720.0f, 1280.0f}, {2400.0f, 1080.0f}, {640.0f, 360.0f}};
  for (glm::vec2 s : screens) {
    const FullScreenAdLayout l = fullScreenAdLayout(s);
    // Adds the screen size to each failure in this pass; the checks on the boxes do not name it.
    SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
    expectBox(l.screen, {0.0f, 0.0f}, s, "screen");
    for (const AdBox* b :
         {&l.badge, &l.closeButton, &l.countdown, &l.headline, &l.skipButton, &l.progress})
      EXPECT_TRUE(inside(*b, l.screen));
    EXPECT_FALSE(overlap(l.closeButton, l.badge));
    EXPECT_FALSE(overlap(l.skipButton, l.progress));
    EXPECT_FALSE(overlap(l.skipButton, l.headline));
    EXPECT_FALSE(overlap(l.closeButton, l.headline));
    // The close button in the top-right corner, the skip button bottom right.
    EXPECT_GT(l.closeButton.min.x, s.x * 0.5f);
    EXPECT_LT(l.closeButton.max().y, s.y * 0.5f);
    EXPECT_GT(l.skipButton.min.y, s.y * 0.5f);
    // The shorter side sets the minimum, so a 1280 by 720 screen needs at least 0.08 * 720 = 57.6
    // pixels either way round.
    EXPECT_GE(l.closeButton.size.x, 0.08f * std::min(s.x, s.y));
  }
  // Portrait and landscape of one device get the same button size.
  EXPECT_FLOAT_EQ(fullScreenAdLayout({1280.0f, 720.0f}).closeButton.size.x,
                  fullScreenAdLayout({720.0f, 1280.0f}).closeButton.size.x);
}

// Rounding up keeps a 1 showing until the time is really gone. A tiny excess such as 4.00001 still
// shows 4, so float error does not add a second, while 4.99 shows 5. Negative time shows 0.
TEST(AdCountdown, ShowsWholeSecondsRoundedUp) {
  struct Case {
    float left;
    int shown;
  } cases[] = {{5.0f, 5}, {4.99f, 5}, {4.0f, 4}, {4.00001f, 4}, {0.01f, 1}, {0.0f, 0}, {-0.5f, 0}};
  for (const Case& c : cases) EXPECT_EQ(AdOverlay::countdownSeconds(c.left), c.shown) << c.left;
  // The arguments are the whole length and the time left: (4 - 3) / 4 = 0.25. Time past the end
  // stays at 1, and a zero length counts as complete instead of dividing by zero.
  EXPECT_FLOAT_EQ(AdOverlay::progress(4.0f, 3.0f), 0.25f);
  EXPECT_FLOAT_EQ(AdOverlay::progress(4.0f, -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(AdOverlay::progress(0.0f, 0.0f), 1.0f);
}

// Ads put on the screen straight through the world, each recording how it ended.
class AdOnScreenTest : public ::testing::Test {
 protected:
  // AdWorld is used through static calls, so ads left from one test would still be there in the
  // next; they are dropped on both sides.
  void SetUp() override { AdWorld::dropPending(); }
  void TearDown() override { AdWorld::dropPending(); }
  // Each ad gets its own list of endings, so one that ended twice shows two entries and one that
  // never ended shows an empty list.
  void show(AdFormat f, AdVideoEnd planned, float seconds = 1.0f) {
    // The callback captures the index, not a reference, because a later show can grow `ends` and
    // move its elements.
    const int n = static_cast<int>(ends.size());
    ends.emplace_back();
    AdWorld::present(AdNetwork::Video, f, seconds, planned, [this, n](AdVideoEnd how) {
      ends[static_cast<std::size_t>(n)].push_back(how);
    });
  }
  // Advances in steps of a sixtieth of a second, so the total can differ from `seconds` by about a
  // frame. The tests leave a margin around each deadline for this.
  void run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) AdWorld::tick(1.0f / 60.0f);
  }
  std::vector<std::vector<AdVideoEnd>> ends;
  const glm::vec2 screen{1280.0f, 720.0f};
};

TEST_F(AdOnScreenTest, AnInterstitialClosesByItsButtonOnceAndHasNoSkip) {
  show(AdFormat::Interstitial, AdVideoEnd::Finished);
  ASSERT_TRUE(AdOverlay::covering());
  const FullScreenAdLayout l = fullScreenAdLayout(screen);
  // Probes the middle of where a skip button would be, so None means the interstitial has no such
  // button, not that the point missed it.
  EXPECT_EQ(AdOverlay::buttonAt(screen, l.skipButton.min + l.skipButton.size * 0.5f),
            AdButton::None);
  EXPECT_FALSE(AdOverlay::press(AdButton::Skip));
  EXPECT_EQ(AdOverlay::buttonAt(screen, l.closeButton.min + l.closeButton.size * 0.5f),
            AdButton::Close);
  EXPECT_TRUE(AdOverlay::press(AdButton::Close));
  EXPECT_FALSE(AdOverlay::covering());
  run(2.0f);  // its time running out later ends nothing more
  // Closing early reports the planned ending at once; a single entry shows that the one-second
  // time limit added no other.
  EXPECT_EQ(ends[0], std::vector<AdVideoEnd>{AdVideoEnd::Finished});
  EXPECT_FALSE(AdOverlay::press(AdButton::Close));
}

// The first video is skipped and ends as Skipped although Finished was planned; the second runs
// its full time and ends as planned.
TEST_F(AdOnScreenTest, ARewardedVideoEndsSkippedByItsButtonOrAsPlannedWhenItsTimeIsUp) {
  show(AdFormat::Rewarded, AdVideoEnd::Finished, 3.0f);
  EXPECT_EQ(AdOverlay::describeScreen(), "video:rewarded 3");
  EXPECT_FALSE(AdOverlay::press(AdButton::Close));
  run(1.5f);
  // About 1.5 of the 3 seconds are left, which the countdown rounds up to 2.
  EXPECT_EQ(AdOverlay::describeScreen(), "video:rewarded 2");
  EXPECT_TRUE(AdOverlay::press(AdButton::Skip));
  EXPECT_EQ(AdOverlay::describeScreen(), "none");
  show(AdFormat::Rewarded, AdVideoEnd::Finished, 3.0f);
  run(2.9f);
  // At about 2.9 of 3 seconds nothing may have ended yet. The next 0.2 crosses the limit, and the
  // 3 seconds after it would reveal a second ending.
  EXPECT_TRUE(ends[1].empty());
  run(0.2f);
  run(3.0f);
  EXPECT_EQ(ends[0], std::vector<AdVideoEnd>{AdVideoEnd::Skipped});
  EXPECT_EQ(ends[1], std::vector<AdVideoEnd>{AdVideoEnd::Finished});
}

// Both clocks run together: after 2.1 seconds the 2-second ad underneath has ended, while the
// 5-second video on top still has about 2.9 left and can be skipped.
TEST_F(AdOnScreenTest, TheButtonsActOnTheTopAdAndTheOneBelowStillEndsOnTime) {
  show(AdFormat::Interstitial, AdVideoEnd::Finished, 2.0f);
  show(AdFormat::Rewarded, AdVideoEnd::Finished, 5.0f);  // two shows in one frame
  EXPECT_EQ(AdOverlay::describeScreen(), "video:rewarded 5");
  EXPECT_FALSE(AdOverlay::press(AdButton::Close));  // the video on top has none
  run(2.1f);
  EXPECT_EQ(ends[0], std::vector<AdVideoEnd>{AdVideoEnd::Finished});
  EXPECT_TRUE(ends[1].empty());
  EXPECT_TRUE(AdOverlay::press(AdButton::Skip));
  EXPECT_EQ(ends[1], std::vector<AdVideoEnd>{AdVideoEnd::Skipped});
  EXPECT_FALSE(AdOverlay::covering());
}

// Dropping an ad discards its callback as well: the ad lasts one second, yet two seconds later no
// ending is recorded.
TEST_F(AdOnScreenTest, ARelaunchTakesTheAdsOffTheScreenWithoutEndingThem) {
  show(AdFormat::Interstitial, AdVideoEnd::Finished);
  AdWorld::dropPending();
  EXPECT_FALSE(AdOverlay::covering());
  run(2.0f);
  EXPECT_TRUE(ends[0].empty());
}

}  // namespace
}  // namespace pk
