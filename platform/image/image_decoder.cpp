/*
 * Turns the bytes of a PNG or JPEG file into RGBA pixels, running the cheap checks before the
 * costly ones. decodeImage tests the byte count, then the signature, then for a PNG walks its
 * chunk list, and after that lets stb_image read the header and finally the pixels. A refusal
 * returns before `out` is written, so the caller's earlier image survives it.
 */
#include "platform/image/image_decoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace pk {

ImageFormat sniffImageFormat(std::string_view bytes) {
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return ImageFormat::Png;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
    return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

// Every chunk of a PNG lies inside the file and the file ends with IEND. The decoder trusts a
// chunk's length when it gathers the compressed data, so a length past the end of a small file
// would have it reserve gigabytes.
bool pngChunksInside(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // Starts after the signature. The caller has matched all 8 bytes of it, so the subtraction below
  // cannot wrap.
  std::size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and checksum, four bytes each.
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = bigEndian32(p + at);
    // In a 100-byte file the first chunk, at 8, may hold up to 80 bytes; 81 is refused. This keeps
    // `at` within the file on every pass.
    if (length > bytes.size() - at - 12) return false;
    const bool end = std::memcmp(p + at + 4, "IEND", 4) == 0;
    at += 12 + length;
    if (end) return true;
  }
  return false;
}

}  // namespace

bool decodeImage(std::string_view bytes, DecodedImage& out, std::string& error,
                 const ImageLimits& limits) {
  if (bytes.empty()) return error = "empty image", false;
  // stb_image takes the length as an int, hence the second bound.
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return error = "image file too large", false;
  const ImageFormat format = sniffImageFormat(bytes);
  if (format == ImageFormat::Unknown) return error = "not a PNG or JPEG image", false;
  if (format == ImageFormat::Png && !pngChunksInside(bytes))
    return error = "truncated or malformed PNG (a chunk runs past the end)", false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &comp))
    return error = std::string("unreadable image header: ") + stbi_failure_reason(), false;
  // Widened before multiplying, so the product is not computed in int. With the default limits
  // 4096x1024 just passes and 4096x1025 does not.
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide ||
      static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > limits.maxPixels)
    return error = "image of " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels is over the limit",
           false;
  int dw = 0, dh = 0;
  // The 4 asks for RGBA whatever channels the file has, which the copy below relies on; `comp`
  // still reports the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &dw, &dh, &comp, 4);
  if (!pixels)
    return error = std::string("cannot decode the image: ") + stbi_failure_reason(), false;
  if (dw != w || dh != h) {  // the header said one size and the data another
    stbi_image_free(pixels);
    return error = "image size changed while decoding", false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace pk
