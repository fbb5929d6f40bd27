#pragma once
// A screenshot read for a picture check: its RGB pixels, freed when it goes out of scope.
#include <stb_image.h>

#include <cstdio>

struct ScreenshotImage {
  int w = 0, h = 0;
  unsigned char* px = nullptr;

  ScreenshotImage() = default;
  ScreenshotImage(const ScreenshotImage&) = delete;
  ScreenshotImage& operator=(const ScreenshotImage&) = delete;
  ~ScreenshotImage() {
    if (px) stbi_image_free(px);
  }

  // False, with the reason printed, when the file cannot be read as a picture.
  bool load(const char* path) {
    int channels = 0;
    px = stbi_load(path, &w, &h, &channels, 3);
    if (!px) std::fprintf(stderr, "cannot read %s\n", path);
    return px != nullptr;
  }
  // False, with the reason printed, unless the picture is the 1280x720 the checks measure in.
  bool isGameSize() const {
    if (w == 1280 && h == 720) return true;
    std::fprintf(stderr, "expected 1280x720, got %dx%d\n", w, h);
    return false;
  }
  const unsigned char* at(int x, int y) const { return px + 3 * (y * w + x); }
};
