// Checks a screenshot of the main menu: a real picture (not one flat colour) whose cash label
// region holds text pixels. Usage: screenshot_check FILE.png
#include <cstdio>
#include <set>

#include "screenshot_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
    return 2;
  }
  ScreenshotImage shot;
  if (!shot.load(argv[1])) return 1;
  const int w = shot.w, h = shot.h;
  int failures = 0;
  if (!shot.isGameSize()) ++failures;
  // Not blank: many distinct colours across the frame.
  std::set<unsigned> colours;
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const unsigned char* p = shot.at(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  if (colours.size() < 200) {
    std::fprintf(stderr, "the picture looks blank: %zu distinct colours\n", colours.size());
    ++failures;
  }
  // The cash label: white text inside the dark pill at the top left (the menu's layout puts
  // the amount at x 58..264, y 24..84 at 1280x720). Count bright pixels there.
  int bright = 0, dark = 0;
  for (int y = 30; y < 80 && y < h; ++y)
    for (int x = 80; x < 250 && x < w; ++x) {
      const unsigned char* p = shot.at(x, y);
      const int luma = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
      if (luma > 200) ++bright;
      if (luma < 90) ++dark;
    }
  if (bright < 150 || dark < 1000) {
    std::fprintf(stderr, "no text on the cash label: %d bright and %d dark pixels\n", bright, dark);
    ++failures;
  }
  if (failures == 0)
    std::printf("screenshot ok: %zu colours, %d text pixels on the cash label\n", colours.size(),
                bright);
  return failures == 0 ? 0 : 1;
}
