// Checks a screenshot of a hit on the shooting range at 1280x720: the crosshair in the middle of
// the screen, the hit's yellow floating points just above it, and the glass burst of the bottle
// shot under the crosshair.
// Usage: range_screenshot_check FILE.png
#include <cstdio>

#include "screenshot_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: range_screenshot_check FILE.png\n");
    return 2;
  }
  ScreenshotImage shot;
  if (!shot.load(argv[1]) || !shot.isGameSize()) return 1;
  const int w = shot.w, h = shot.h;
  const auto at = [&](int x, int y) { return shot.at(x, y); };
  int white = 0, yellow = 0, green = 0;
  // The crosshair's arms: near-white, within 30 pixels of the centre.
  for (int y = h / 2 - 30; y <= h / 2 + 30; ++y)
    for (int x = w / 2 - 30; x <= w / 2 + 30; ++x) {
      const unsigned char* p = at(x, y);
      if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
      // The glass burst: pale mint, unlike the intact bottle's dark green or anything else here.
      if (p[1] > 220 && p[0] > 140 && p[0] < 220 && p[2] > 170 && p[2] < 245) ++green;
    }
  // The points float up from the hit: yellow figures in the 60 pixels above the centre.
  for (int y = h / 2 - 60; y < h / 2 - 10; ++y)
    for (int x = w / 2 - 50; x < w / 2 + 50; ++x) {
      const unsigned char* p = at(x, y);
      if (p[0] > 200 && p[1] > 160 && p[2] < 110) ++yellow;
    }
  int failures = 0;
  if (white < 40) {
    std::fprintf(stderr, "no crosshair in the middle: %d white pixels\n", white);
    ++failures;
  }
  if (yellow < 60) {
    std::fprintf(stderr, "no floating points above the hit: %d yellow pixels\n", yellow);
    ++failures;
  }
  if (green < 30) {
    std::fprintf(stderr, "no glass burst at the hit: %d mint pixels\n", green);
    ++failures;
  }
  if (failures == 0)
    std::printf("screenshot ok: crosshair %d, points %d, glass %d pixels\n", white, yellow, green);
  return failures == 0 ? 0 : 1;
}
