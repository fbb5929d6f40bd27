#pragma once
// Small encoded images made in memory for tests and benchmarks.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// The compressor stb_image_write uses for PNG data; exported by the library, not declared.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len,
                                             int quality);

inline void appendChunk(std::string& out, const char* type, const std::string& body) {
  auto be32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (24 - 8 * i)) & 0xff));
  };
  std::uint32_t crc = 0xffffffffu;
  auto feed = [&](unsigned char c) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  };
  be32(static_cast<std::uint32_t>(body.size()));
  out.append(type, 4);
  out += body;
  for (int i = 0; i < 4; ++i) feed(static_cast<unsigned char>(type[i]));
  for (char c : body) feed(static_cast<unsigned char>(c));
  be32(crc ^ 0xffffffffu);
}

// A well-formed PNG whose header says w x h (8-bit RGBA) and whose compressed data inflates to
// `inflated` zero bytes, however many the header allows.
inline std::string pngInflatingTo(std::uint32_t w, std::uint32_t h, std::size_t inflated) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  for (std::uint32_t v : {w, h})
    for (int i = 0; i < 4; ++i) ihdr.push_back(static_cast<char>((v >> (24 - 8 * i)) & 0xff));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  appendChunk(out, "IHDR", ihdr);
  std::vector<unsigned char> raw(inflated, 0);
  int packedSize = 0;
  unsigned char* packed =
      stbi_zlib_compress(raw.data(), static_cast<int>(raw.size()), &packedSize, 8);
  appendChunk(out, "IDAT", std::string(reinterpret_cast<const char*>(packed), packedSize));
  std::free(packed);
  appendChunk(out, "IEND", "");
  return out;
}

// A JPEG with `extra` empty scans added before its end: each a scan header and no data.
inline std::string jpegWithExtraScans(int extra) {
  std::string out = jpeg(16, 16);
  const std::string scan("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
  std::string scans;
  for (int i = 0; i < extra; ++i) scans += scan;
  out.insert(out.size() - 2, scans);  // before the end-of-image marker
  return out;
}

// A JPEG whose first Huffman table lists `codes` codes (its lengths spread over 16 bits), the
// table's symbols following.
inline std::string jpegWithHuffmanCodes(int codes) {
  std::string out = jpeg(16, 16);
  const std::size_t at = out.find("\xff\xc4");
  const std::size_t oldLength = (std::size_t(static_cast<unsigned char>(out[at + 2])) << 8) |
                                static_cast<unsigned char>(out[at + 3]);
  std::string table(1, '\x00');  // a DC table, number 0
  int left = codes;
  for (int i = 0; i < 16; ++i) {
    const int here = i == 15 ? left : std::min(left, 16);
    table.push_back(static_cast<char>(here));
    left -= here;
  }
  table += std::string(static_cast<std::size_t>(codes), '\x01');
  const std::size_t length = table.size() + 2;
  std::string segment("\xff\xc4", 2);
  segment.push_back(static_cast<char>(length >> 8));
  segment.push_back(static_cast<char>(length & 0xff));
  segment += table;
  out.replace(at, oldLength + 2, segment);
  return out;
}

// A JPEG whose scan names Huffman tables 2 and 3, which it never defines.
inline std::string jpegUsingUndefinedTables() {
  std::string out = jpeg(16, 16);
  const std::size_t at = out.find("\xff\xda");
  out[at + 6] = '\x23';  // the first component's DC and AC table numbers
  return out;
}

// A PNG of noise, which compresses to about its raw size: a large file within the caps.
inline std::string noisePng(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  std::uint32_t x = 2463534242u;
  for (auto& p : px) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    p = static_cast<std::uint8_t>(x);
  }
  std::string out;
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

}  // namespace pk::testimages
