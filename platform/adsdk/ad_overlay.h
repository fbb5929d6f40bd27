#pragma once
// The test ads as a player sees them: where a full-screen ad, its buttons and the banner strip
// sit on a screen of a given size, and what pressing those buttons does. The platform draws
// this over the game (no scene knows about it); the console reads and presses the same model.
// All boxes are in screen pixels, origin top left, y down.
#include <glm/vec2.hpp>
#include <string>

#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/first_network.h"

namespace pk {

struct AdBox {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
};

// A banner's size in pixels: its units times the device scale, a full-width size (width -1)
// spanning the screen.
glm::vec2 bannerPixels(glm::vec2 screen, float deviceScale, const FirstAdSize& size);
// Where a banner of that size sits at `anchor`: flush with the edges it names, centred along
// the others.
AdBox bannerBox(glm::vec2 screen, float deviceScale, const FirstAdSize& size, FirstAnchor anchor);
const char* anchorName(FirstAnchor anchor);  // "bottom", "top-left", ...
// The part of the screen, from its top, that the game's UI lays out in beside a banner at that
// box: all of it, less the strip of a banner along the bottom edge, so that no control sits under
// the banner (a tap there would reach a button the player cannot see); never less than half the
// screen. A banner elsewhere is drawn over the UI.
glm::vec2 uiAreaBeside(glm::vec2 screen, const AdBox& banner);

// The parts of a full-screen test ad, scaled with the screen's shorter side so that the buttons
// stay a finger wide on a phone and a sensible size on a monitor.
struct FullScreenAdLayout {
  AdBox screen;       // the whole screen, covered
  AdBox badge;        // the "Test ad" tag, top left
  AdBox closeButton;  // an interstitial's close button, top right
  AdBox countdown;    // a rewarded video's seconds left, top right
  AdBox headline;     // the ad's text, centred
  AdBox skipButton;   // a rewarded video's skip button, bottom right
  AdBox progress;     // a rewarded video's progress bar, along the bottom
};
FullScreenAdLayout fullScreenAdLayout(glm::vec2 screen);

enum class AdButton { None, Close, Skip };

class AdOverlay {
 public:
  // A full-screen ad is up: input goes to it, not to the game under it.
  static bool covering() { return AdWorld::showing().showingNow; }
  // The buttons the ad on top offers: an interstitial closes, a rewarded video skips.
  static AdButton buttonOf(AdFormat format) {
    return format == AdFormat::Rewarded ? AdButton::Skip : AdButton::Close;
  }
  // The ad's button under a screen point, or None.
  static AdButton buttonAt(glm::vec2 screen, glm::vec2 point);
  // Presses a button of the ad on top as a player's tap would: Close ends an interstitial as
  // it was going to end; Skip ends a rewarded video as skipped (no reward). False when the ad
  // on top has no such button (or nothing is up).
  static bool press(AdButton button);
  // The countdown's whole seconds (rounded up, never below 0).
  static int countdownSeconds(float secondsLeft);
  // The rewarded video's played share, 0..1, from its length and the seconds left.
  static float progress(float lengthSeconds, float secondsLeft);

  // The screen the game's UI lays out in now: uiAreaBeside the visible banner, or all of it.
  static glm::vec2 gameUiSize(glm::vec2 screen);

  // For the console: "none", "first:interstitial", or "video:rewarded 3" (with the countdown).
  static std::string describeScreen();
  // "none", or the visible banner's anchor and size in units ("bottom 320x50") at that screen.
  static std::string describeBanner(glm::vec2 screen);
};

}  // namespace pk
