#include "platform/image/image_decoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <vector>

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

// Bytes the PNG's compressed data must inflate to, from its header: one filter byte per row
// of each pass plus the packed pixels.
std::size_t pngRawSize(std::uint32_t w, std::uint32_t h, int bitsPerPixel, bool interlaced) {
  auto rows = [&](std::uint32_t pw, std::uint32_t ph) -> std::size_t {
    if (pw == 0 || ph == 0) return 0;
    return std::size_t(ph) * (1 + (std::size_t(pw) * std::size_t(bitsPerPixel) + 7) / 8);
  };
  if (!interlaced) return rows(w, h);
  static constexpr std::uint32_t pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                               {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                               {0, 1, 1, 2}};
  std::size_t total = 0;
  for (const auto& p : pass) {
    const std::uint32_t pw = w > p[0] ? (w - p[0] + p[2] - 1) / p[2] : 0;
    const std::uint32_t ph = h > p[1] ? (h - p[1] + p[3] - 1) / p[3] : 0;
    total += rows(pw, ph);
  }
  return total;
}

// The decoder grows its output for as long as the compressed data goes on, so a file whose
// header says 1x1 could inflate to gigabytes. Inflating once into a buffer of the header's size
// bounds the memory by the size caps already checked.
bool pngInflatesToItsSize(std::string_view bytes, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = 8;
  std::uint32_t w = 0, h = 0;
  int bitsPerPixel = 0;
  bool interlaced = false, headerless = false, sawHeader = false;
  std::string data;
  while (bytes.size() - at >= 12) {  // chunks already known to lie inside the file
    const std::uint32_t length = bigEndian32(p + at);
    const unsigned char* type = p + at + 4;
    const unsigned char* body = p + at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      w = bigEndian32(body);
      h = bigEndian32(body + 4);
      static constexpr int channels[7] = {1, 0, 3, 1, 2, 0, 4};
      const int colourType = body[9];
      bitsPerPixel = colourType <= 6 ? channels[colourType] * body[8] : 0;
      interlaced = body[12] == 1;
      sawHeader = true;
    } else if (std::memcmp(type, "CgBI", 4) == 0) {
      headerless = true;  // a variant whose data carries no zlib header
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      data.append(reinterpret_cast<const char*>(body), length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + length;
  }
  if (!sawHeader || bitsPerPixel <= 0) return error = "malformed PNG header", false;
  const std::size_t expected = pngRawSize(w, h, bitsPerPixel, interlaced);
  if (expected == 0 || expected > static_cast<std::size_t>(INT_MAX) - 1 ||
      data.size() > static_cast<std::size_t>(INT_MAX))
    return error = "malformed PNG header", false;
  // One byte over the size tells data that goes on from data that ends where it should.
  std::vector<char> out(expected + 1);
  const int got = headerless ? stbi_zlib_decode_noheader_buffer(out.data(), int(out.size()),
                                                                data.data(), int(data.size()))
                             : stbi_zlib_decode_buffer(out.data(), int(out.size()), data.data(),
                                                       int(data.size()));
  if (got < 0 || static_cast<std::size_t>(got) > expected)
    return error = "PNG pixel data inflates beyond the " + std::to_string(w) + "x" +
                   std::to_string(h) + " pixels its header gives (or is damaged)",
           false;
  return true;
}

// A progressive JPEG is decoded scan by scan over the whole image: hundreds of thousands of
// empty scans in a few megabytes keep the decoder busy for many seconds. Real encoders write
// about ten.
constexpr int kMaxJpegScans = 100;

// A Huffman table of more than 256 codes makes the decoder write past its table. `defined`
// [class][id] records the tables seen.
bool jpegHuffmanTablesSound(const unsigned char* body, std::size_t length, bool (&defined)[2][4],
                            std::string& error) {
  std::size_t at = 0;
  while (at < length) {
    if (length - at < 17) return error = "truncated JPEG Huffman table", false;
    const int tableClass = body[at] >> 4, id = body[at] & 15;
    if (tableClass > 1 || id > 3) return error = "bad JPEG Huffman table header", false;
    defined[tableClass][id] = true;
    std::size_t codes = 0;
    for (int i = 1; i <= 16; ++i) codes += body[at + i];
    if (codes > 256)
      return error = "JPEG Huffman table of " + std::to_string(codes) + " codes (at most 256)",
             false;
    if (codes > length - at - 17) return error = "truncated JPEG Huffman table", false;
    at += 17 + codes;
  }
  return true;
}

// A scan that decodes with a Huffman table never defined makes the decoder index far outside
// its tables. A progressive scan uses DC tables in its first DC pass and AC tables in its AC
// passes; every other scan uses both.
bool jpegScanTablesDefined(const unsigned char* body, std::size_t length, bool progressive,
                           const bool (&defined)[2][4], std::string& error) {
  if (length < 1) return error = "truncated JPEG scan header", false;
  const std::size_t components = body[0];
  if (length < 1 + 2 * components + 3) return error = "truncated JPEG scan header", false;
  const unsigned char* tail = body + 1 + 2 * components;
  const int spectralStart = tail[0], approximationHigh = tail[2] >> 4;
  const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
  const bool usesAc = !progressive || spectralStart > 0;
  for (std::size_t c = 0; c < components; ++c) {
    const int dc = body[2 + 2 * c] >> 4, ac = body[2 + 2 * c] & 15;
    if ((usesDc && (dc > 3 || !defined[0][dc])) || (usesAc && (ac > 3 || !defined[1][ac])))
      return error = "JPEG scan uses a Huffman table it never defines", false;
  }
  return true;
}

// Walks the JPEG's segments before the decoder sees them: scans counted, Huffman tables checked.
bool jpegSegmentsSound(std::string_view bytes, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  bool defined[2][4] = {};
  bool progressive = false;
  int scans = 0;
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 1 < n) {
    if (p[at] != 0xFF) {  // entropy-coded data of a scan: look for the next marker
      ++at;
      continue;
    }
    const unsigned char marker = p[at + 1];
    if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += marker == 0xFF ? 1 : 2;  // stuffed byte, fill byte, restart marker
      continue;
    }
    if (marker == 0xD9) break;  // end of image
    // The decoder reads a cut segment on as if zeros followed: it must lie inside the file.
    if (at + 3 >= n) return error = "truncated JPEG (a segment runs past the end)", false;
    const std::size_t length = (std::size_t(p[at + 2]) << 8) | p[at + 3];
    if (length < 2 || length > n - at - 2)
      return error = "truncated JPEG (a segment runs past the end)", false;
    if (marker == 0xC2) progressive = true;
    if (marker == 0xC4 && !jpegHuffmanTablesSound(p + at + 4, length - 2, defined, error))
      return false;
    if (marker == 0xDA) {
      if (++scans > kMaxJpegScans)
        return error = "JPEG with more than " + std::to_string(kMaxJpegScans) + " scans", false;
      if (!jpegScanTablesDefined(p + at + 4, length - 2, progressive, defined, error)) return false;
    }
    at += 2 + length;
  }
  return true;
}

}  // namespace

bool decodeImage(std::string_view bytes, DecodedImage& out, std::string& error,
                 const ImageLimits& limits) {
  if (bytes.empty()) return error = "empty image", false;
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return error = "image file too large", false;
  const ImageFormat format = sniffImageFormat(bytes);
  if (format == ImageFormat::Unknown) return error = "not a PNG or JPEG image", false;
  if (format == ImageFormat::Png && !pngChunksInside(bytes))
    return error = "truncated or malformed PNG (a chunk runs past the end)", false;
  // Before the decoder reads even the header: reading it is where a bad table strikes.
  if (format == ImageFormat::Jpeg && !jpegSegmentsSound(bytes, error)) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &comp))
    return error = std::string("unreadable image header: ") + stbi_failure_reason(), false;
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide ||
      static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > limits.maxPixels)
    return error = "image of " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels is over the limit",
           false;
  if (format == ImageFormat::Png && !pngInflatesToItsSize(bytes, error)) return false;
  int dw = 0, dh = 0;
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
