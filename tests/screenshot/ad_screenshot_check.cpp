// Checks a screenshot of a test interstitial over the main menu at 1280x720: the ad's own
// backdrop covers the whole screen (none of the menu shows through), with its card, its "Test
// ad" tag and its close button where the ad's layout puts them. Usage: ad_screenshot_check FILE
#include <stb_image.h>

#include <cstdio>
#include <initializer_list>

namespace {

struct Pixel {
  int r, g, b;
  int luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ad_screenshot_check FILE.png\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (w != 1280 || h != 720) {
    std::fprintf(stderr, "expected 1280x720, got %dx%d\n", w, h);
    stbi_image_free(px);
    return 1;
  }
  auto at = [&](int x, int y) {
    const unsigned char* p = px + 3 * (y * w + x);
    return Pixel{p[0], p[1], p[2]};
  };
  int failures = 0;
  auto check = [&](bool ok, const char* what, int x, int y) {
    if (ok) return;
    const Pixel p = at(x, y);
    std::fprintf(stderr, "%s: pixel %d,%d is %d %d %d\n", what, x, y, p.r, p.g, p.b);
    ++failures;
  };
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
  stbi_image_free(px);
  if (failures == 0) std::printf("ad screenshot ok\n");
  return failures == 0 ? 0 : 1;
}
