#pragma once
// Small encoded images made in memory for tests and benchmarks.
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pk::testimages {

inline void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

inline std::vector<std::uint8_t> gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
      p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
      p[3] = 255;
    }
  return px;
}

inline std::string png(int w, int h) {
  std::string out;
  const auto px = gradient(w, h);
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

inline std::string jpeg(int w, int h) {
  std::string out;
  const auto px = gradient(w, h);
  stbi_write_jpg_to_func(append, &out, w, h, 4, px.data(), 90);
  return out;
}

inline std::string bmp(int w, int h) {
  std::string out;
  const auto px = gradient(w, h);
  stbi_write_bmp_to_func(append, &out, w, h, 4, px.data());
  return out;
}

// A PNG whose header claims another size (the pixel data stays that of a small image).
inline std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
  std::string out = png(4, 4);
  for (int i = 0; i < 4; ++i) {
    out[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
    out[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
  }
  return out;
}

// A PNG whose compressed-data chunk claims `length` bytes (far more than the file holds).
inline std::string pngWithIdatLength(std::uint32_t length) {
  std::string out = png(4, 4);
  const std::size_t at = out.find("IDAT") - 4;
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
  return out;
}

}  // namespace pk::testimages
