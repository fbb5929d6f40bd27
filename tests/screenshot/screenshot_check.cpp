// Checks a screenshot of the main menu: a real picture (not one flat colour) whose cash label
// region holds text pixels. Usage: screenshot_check FILE.png
#include <stb_image.h>

#include <cstdio>
#include <set>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  int failures = 0;
  if (w != 1280 || h != 720) {
    std::fprintf(stderr, "expected 1280x720, got %dx%d\n", w, h);
    ++failures;
  }
  // Not blank: many distinct colours across the frame.
  std::set<unsigned> colours;
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const unsigned char* p = px + 3 * (y * w + x);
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
      const unsigned char* p = px + 3 * (y * w + x);
      const int luma = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
      if (luma > 200) ++bright;
      if (luma < 90) ++dark;
    }
  if (bright < 150 || dark < 1000) {
    std::fprintf(stderr, "no text on the cash label: %d bright and %d dark pixels\n", bright, dark);
    ++failures;
  }
  stbi_image_free(px);
  if (failures == 0)
    std::printf("screenshot ok: %zu colours, %d text pixels on the cash label\n", colours.size(),
                bright);
  return failures == 0 ? 0 : 1;
}
