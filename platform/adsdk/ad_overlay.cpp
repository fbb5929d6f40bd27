/*
 * Computes where banners and full-screen ads sit on the screen, and turns taps on a full-screen ad
 * into its ending. The layout functions work only from their arguments, in pixels with y growing
 * downwards. The AdOverlay methods that need the current ad ask AdWorld or FirstNetwork afresh on
 * each call, so nothing is remembered here between calls. A tap goes through buttonAt to find the
 * button, then press, which checks it again before ending the ad.
 */
#include "platform/adsdk/ad_overlay.h"

#include <algorithm>
#include <cmath>

namespace pk {

// A negative width means the full screen width, already in pixels and so not scaled. A scale of
// zero or less counts as 1. At scale 2, a 320 by 50 banner becomes 640 by 100.
glm::vec2 bannerPixels(glm::vec2 screen, float deviceScale, const FirstAdSize& size) {
  const float scale = deviceScale > 0.0f ? deviceScale : 1.0f;
  const float w = size.width < 0 ? screen.x : static_cast<float>(size.width) * scale;
  return {w, static_cast<float>(size.height) * scale};
}

// Starts from the centred position, and each anchor overrides only the axes it pins. On a 1280 by
// 720 screen, a 640 by 100 banner at Bottom keeps x = 320 and gets y = 620.
AdBox bannerBox(glm::vec2 screen, float deviceScale, const FirstAdSize& size, FirstAnchor anchor) {
  const glm::vec2 px = bannerPixels(screen, deviceScale, size);
  float x = (screen.x - px.x) * 0.5f, y = (screen.y - px.y) * 0.5f;
  switch (anchor) {
    case FirstAnchor::Top:
      y = 0.0f;
      break;
    case FirstAnchor::Bottom:
      y = screen.y - px.y;
      break;
    case FirstAnchor::TopLeft:
      x = 0.0f, y = 0.0f;
      break;
    case FirstAnchor::TopRight:
      x = screen.x - px.x, y = 0.0f;
      break;
    case FirstAnchor::BottomLeft:
      x = 0.0f, y = screen.y - px.y;
      break;
    case FirstAnchor::BottomRight:
      x = screen.x - px.x, y = screen.y - px.y;
      break;
    case FirstAnchor::Center:
      break;
  }
  return {{x, y}, px};
}

const char* anchorName(FirstAnchor anchor) {
  switch (anchor) {
    case FirstAnchor::Bottom:
      return "bottom";
    case FirstAnchor::Top:
      return "top";
    case FirstAnchor::TopLeft:
      return "top-left";
    case FirstAnchor::TopRight:
      return "top-right";
    case FirstAnchor::BottomLeft:
      return "bottom-left";
    case FirstAnchor::BottomRight:
      return "bottom-right";
    case FirstAnchor::Center:
      return "center";
  }
  return "?";
}

// Sizes follow the shorter side, so they survive rotation; the floor of 1 keeps the unit positive
// on an empty screen. At 1280 by 720 the unit is 1 and the close button starts at x = 1280 - 24 -
// 64 = 1192.
FullScreenAdLayout fullScreenAdLayout(glm::vec2 screen) {
  // One unit is a pixel of a 720-pixel-high landscape screen.
  const float u = std::max(std::min(screen.x, screen.y), 1.0f) / 720.0f;
  const float margin = 24.0f * u;
  const float button = 64.0f * u;
  FullScreenAdLayout l;
  l.screen = {{0.0f, 0.0f}, screen};
  l.badge = {{margin, margin}, {150.0f * u, 44.0f * u}};
  l.closeButton = {{screen.x - margin - button, margin}, {button, button}};
  l.countdown = l.closeButton;
  // At most 900 units wide, less where the margins demand it: 672 on a 720 by 1280 screen.
  const float headlineW = std::min(screen.x - 2.0f * margin, 900.0f * u);
  const float headlineH = 200.0f * u;
  l.headline = {{(screen.x - headlineW) * 0.5f, (screen.y - headlineH) * 0.5f},
                {headlineW, headlineH}};
  const float bar = 8.0f * u;
  l.progress = {{0.0f, screen.y - bar}, {screen.x, bar}};
  const glm::vec2 skip{200.0f * u, button};
  // Stacked above the progress bar and a margin: y = 720 - 8 - 24 - 64 = 624 at unit 1.
  l.skipButton = {{screen.x - margin - skip.x, screen.y - bar - margin - skip.y}, skip};
  return l;
}

// Tests only the button that the top ad's format has. If that is None, the close box is tested but
// the answer is None either way.
AdButton AdOverlay::buttonAt(glm::vec2 screen, glm::vec2 point) {
  const AdWorld::Showing top = AdWorld::showing();
  if (!top.showingNow) return AdButton::None;
  const FullScreenAdLayout l = fullScreenAdLayout(screen);
  const AdButton b = buttonOf(top.format);
  const AdBox& box = b == AdButton::Skip ? l.skipButton : l.closeButton;
  return box.contains(point) ? b : AdButton::None;
}

// The button must match the ad showing now, since the top ad may have changed after the hit test.
// Only Skip passes true to endTop.
bool AdOverlay::press(AdButton button) {
  const AdWorld::Showing top = AdWorld::showing();
  if (!top.showingNow || button == AdButton::None || button != buttonOf(top.format)) return false;
  return AdWorld::endTop(button == AdButton::Skip);
}

// Rounds up, so 4.2 seconds left shows 5, and negative time shows 0.
int AdOverlay::countdownSeconds(float secondsLeft) {
  // A hair of rounding (frames of 1/60 s) must not show a second that has already gone.
  return std::max(0, static_cast<int>(std::ceil(secondsLeft - 1e-4f)));
}

// A length of zero or less counts as finished, which also avoids the division. With 3.75 of 15
// seconds left the result is 0.75.
float AdOverlay::progress(float lengthSeconds, float secondsLeft) {
  if (lengthSeconds <= 0.0f) return 1.0f;
  return std::clamp(1.0f - secondsLeft / lengthSeconds, 0.0f, 1.0f);
}

std::string AdOverlay::describeScreen() {
  const AdWorld::Showing top = AdWorld::showing();
  if (!top.showingNow) return "none";
  std::string out = std::string(adNetworkName(top.network)) + ':' + adFormatName(top.format);
  if (top.format == AdFormat::Rewarded)
    out += ' ' + std::to_string(countdownSeconds(top.secondsLeft));
  return out;
}

// Only a banner reaching the bottom edge, within half a pixel for rounding, takes space from the
// UI. The UI keeps at least half the height: on a 720 screen a 100-pixel banner leaves 620, a
// 500-pixel one 360.
glm::vec2 uiAreaBeside(glm::vec2 screen, const AdBox& banner) {
  const bool alongBottom = banner.size.y > 0.0f && banner.max().y >= screen.y - 0.5f;
  if (!alongBottom) return screen;
  return {screen.x, std::max(banner.min.y, screen.y * 0.5f)};
}

glm::vec2 AdOverlay::gameUiSize(glm::vec2 screen) {
  const auto banner = FirstNetwork::visibleBanner();
  if (!banner) return screen;
  return uiAreaBeside(screen,
                      bannerBox(screen, FirstNetwork::deviceScale(), banner->size, banner->anchor));
}

std::string AdOverlay::describeBanner(glm::vec2 screen) {
  const auto banner = FirstNetwork::visibleBanner();
  if (!banner) return "none";
  const float scale = FirstNetwork::deviceScale();
  // Reported in unscaled units, so a full-width banner converts the screen back: 1280 pixels at
  // scale 2 gives 640.
  const int w = banner->size.width < 0 ? static_cast<int>(screen.x / scale) : banner->size.width;
  return std::string(anchorName(banner->anchor)) + ' ' + std::to_string(w) + 'x' +
         std::to_string(banner->size.height);
}

}  // namespace pk
