// Checks a screenshot of a test ad at 1280x720. "interstitial" (over the main menu): the ad's own
// backdrop covers the whole screen (none of the menu shows through), with its card, its "Test
// ad" tag and its close button where the ad's layout puts them. "rewarded" (a third of the way
// through a video): the same cover in violet, the countdown ring, the skip button and the
// progress bar filled only along its first third. "banner" (a running level): the white strip
// along the bottom with its tag, and the level above it.
// Usage: ad_screenshot_check interstitial|rewarded|banner FILE
#include <cstdio>
#include <initializer_list>
#include <string>

#include "screenshot_image.h"

namespace {

struct Pixel {
  int r, g, b;
  int luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "interstitial" && mode != "rewarded" && mode != "banner") {
    std::fprintf(stderr, "usage: ad_screenshot_check interstitial|rewarded|banner FILE.png\n");
    return 2;
  }
  ScreenshotImage shot;
  if (!shot.load(argv[2]) || !shot.isGameSize()) return 1;
  const int w = shot.w, h = shot.h;
  auto at = [&](int x, int y) {
    const unsigned char* p = shot.at(x, y);
    return Pixel{p[0], p[1], p[2]};
  };
  int failures = 0;
  auto check = [&](bool ok, const char* what, int x, int y) {
    if (ok) return;
    const Pixel p = at(x, y);
    std::fprintf(stderr, "%s: pixel %d,%d is %d %d %d\n", what, x, y, p.r, p.g, p.b);
    ++failures;
  };
  if (mode == "banner") {
    // The strip: white along the bottom 90 rows, its tag at the left; the level's grass and sky
    // just above it.
    for (int x = 300; x < w; x += 140) {
      check(at(x, 700).luma() > 225, "banner strip", x, 700);
      check(at(x, 600).luma() < 225, "the level above the banner", x, 600);
    }
    const Pixel tag = at(40, 675);
    check(tag.r > 220 && tag.g > 160 && tag.b < 120, "banner's Test ad tag", 40, 675);
  } else if (mode == "rewarded") {
    // The backdrop: violet down both sides (above the progress bar).
    for (int y = 100; y < h - 120; y += 50)
      for (int x : {8, w - 8}) {
        const Pixel p = at(x, y);
        check(p.b > p.g + 40 && p.r > p.g && p.luma() < 120, "video backdrop", x, y);
      }
    check(at(210, 450).luma() > 225, "card", 210, 450);
    // The countdown: a dark ring face at the top right with light digits in it.
    check(at(1200, 40).luma() < 90, "countdown face", 1200, 40);
    int light = 0;
    for (int y = 44; y < 68; ++y)
      for (int x = 1214; x < 1234; ++x) light += at(x, y).luma() > 200;
    check(light > 20, "countdown digits", 1224, 56);
    // The skip button: a light face at the bottom right.
    check(at(1090, 640).luma() > 190, "skip button", 1090, 640);
    // The progress bar: accent yellow along its first third, the dark track after it.
    const Pixel played = at(100, h - 3), left = at(w - 100, h - 3);
    check(played.r > 220 && played.g > 160 && played.b < 120, "progress played", 100, h - 3);
    check(left.luma() < 80, "progress left to play", w - 100, h - 3);
  } else {
    // The backdrop: deep blue down both sides, top to bottom (the menu's sky and grass would be
    // light or green there).
    for (int y = 10; y < h; y += 50)
      for (int x : {8, w - 8}) {
        if (y < 100 && x > w / 2) continue;  // the close button's corner
        const Pixel p = at(x, y);
        check(p.b > p.r + 15 && p.b > p.g && p.luma() < 90, "backdrop", x, y);
      }
    // The card: white, left of its text.
    const Pixel card = at(210, 450);
    check(card.luma() > 225, "card", 210, 450);
    // The tag: the accent yellow at the top left.
    const Pixel tag = at(34, 46);
    check(tag.r > 220 && tag.g > 160 && tag.b < 120, "Test ad tag", 34, 46);
    // The close button: a light round face at the top right, with a dark cross in its middle.
    const Pixel face = at(1202, 56);
    check(face.luma() > 190, "close button face", 1202, 56);
    int dark = 0;
    for (int y = 44; y < 68; ++y)
      for (int x = 1212; x < 1236; ++x) dark += at(x, y).luma() < 120;
    check(dark > 40, "close button cross", 1224, 56);
  }
  if (failures == 0) std::printf("ad screenshot ok\n");
  return failures == 0 ? 0 : 1;
}
