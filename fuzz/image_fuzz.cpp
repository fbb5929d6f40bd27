// The image wrapper on arbitrary bytes: never crashes, and an image it accepts is within the caps
// with exactly its pixels.
#include <cstdint>
#include <cstdlib>

#include "platform/image/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pk::ImageLimits limits;
  limits.maxSide = 512;
  limits.maxPixels = 256 * 256;
  pk::DecodedImage img;
  std::string error;
  const bool ok = pk::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), img,
                                  error, limits);
  if (ok) {
    if (img.width <= 0 || img.height <= 0 || img.width > limits.maxSide ||
        img.height > limits.maxSide ||
        static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) >
            limits.maxPixels ||
        img.rgba.size() != static_cast<std::size_t>(img.width) * img.height * 4)
      std::abort();
  } else if (error.empty() || !img.rgba.empty()) {
    std::abort();
  }
  return 0;
}
