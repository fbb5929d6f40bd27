#pragma once
// Decoding of downloaded images. Only PNG and JPEG are accepted (by their signatures); the size
// is read from the header before any pixel is decoded, and images larger than the caps are
// refused, so a hostile file cannot make the game allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

struct ImageLimits {
  int maxSide = 4096;
  std::size_t maxPixels = std::size_t(2048) * 2048;
  std::size_t maxBytes = std::size_t(16) << 20;
};

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
};

enum class ImageFormat { Unknown, Png, Jpeg };
ImageFormat sniffImageFormat(std::string_view bytes);

// False with `error` set (and `out` untouched) for anything but a well-formed PNG or JPEG
// within the limits.
bool decodeImage(std::string_view bytes, DecodedImage& out, std::string& error,
                 const ImageLimits& limits = {});

}  // namespace pk
