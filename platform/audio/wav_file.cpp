/*
 * Reads the facts about a WAV file from its chunks without loading the samples, and writes 16-bit
 * mono files. The reader walks the chunks from byte 12, remembers the format chunk, and returns at
 * the first data chunk once format and size agree; any broken rule ends the walk with a reason in
 * error. The writer puts out a fixed 44-byte header followed by the samples. Both handle numbers
 * byte by byte, lowest byte first, so the machine's own byte order does not matter.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace pk {
namespace {

// Bytes 44 AC (hex) give 0xAC44, which is 44100.
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
  // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
  // not fit a signed int.
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
  out.write(b, 4);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot open file: " + ec.message();
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return std::nullopt;
  }
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) {
    error = "too short for a RIFF header";
    return std::nullopt;
  }
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }

  WavInfo info;
  bool haveFormat = false;
  std::uint16_t blockAlign = 0;
  // Positions are 64-bit, so adding a chunk size of up to 4 GB cannot wrap round and send the walk
  // backwards.
  std::uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    std::array<unsigned char, 8> head{};
    // Seeks every time, because the format branch may read only part of its chunk and other chunks
    // are not read at all.
    in.seekg(std::streamoff(pos));
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
    const std::uint32_t size = le32(head.data() + 4);
    const std::uint64_t body = pos + 8;
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 26> fmt{};
      // The fields used below end at byte 16, so a shorter chunk is refused. At most 26 bytes are
      // read, just enough to reach the sub-format at offset 24.
      if (size < 16 || body + size > fileSize ||
          !in.read(reinterpret_cast<char*>(fmt.data()), std::min<std::uint32_t>(size, 26))) {
        error = "format chunk is truncated";
        return std::nullopt;
      }
      info.format = le16(fmt.data());
      info.channels = le16(fmt.data() + 2);
      info.sampleRate = le32(fmt.data() + 4);
      blockAlign = le16(fmt.data() + 12);
      info.bitsPerSample = le16(fmt.data() + 14);
      // The extensible form carries the real format in the first two bytes of its sub-format.
      if (info.format == kFormatExtensible) {
        if (size < 26) {
          error = "extensible format chunk is truncated";
          return std::nullopt;
        }
        info.format = le16(fmt.data() + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      if (!haveFormat) {
        error = "data chunk comes before the format chunk";
        return std::nullopt;
      }
      const bool pcmOk =
          info.format == kFormatPcm && (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                        info.bitsPerSample == 24 || info.bitsPerSample == 32);
      const bool floatOk = info.format == kFormatFloat && info.bitsPerSample == 32;
      if (!pcmOk && !floatOk) {
        error = "unsupported sample format " + std::to_string(info.format) + " with " +
                std::to_string(info.bitsPerSample) + " bits";
        return std::nullopt;
      }
      if (info.channels < 1 || info.channels > 8) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return std::nullopt;
      }
      if (info.sampleRate < 1000 || info.sampleRate > 384000) {
        error = "unsupported sample rate " + std::to_string(info.sampleRate);
        return std::nullopt;
      }
      // 16-bit stereo must give 2 * 2 = 4. With the channel and bit checks above, this also
      // guarantees that the division below is never by zero.
      if (blockAlign != info.channels * (info.bitsPerSample / 8)) {
        error = "block alignment " + std::to_string(blockAlign) + " does not match the format";
        return std::nullopt;
      }
      // With the body at byte 44, a declared size of 1000 and a file of 544 bytes, the message
      // reports 500 present.
      if (body + size > fileSize) {
        error = "data chunk is truncated (" + std::to_string(size) + " bytes declared, " +
                std::to_string(fileSize - body) + " present)";
        return std::nullopt;
      }
      // Whole frames only: 10 bytes at 4 bytes per frame count as 2 frames.
      info.frames = size / blockAlign;
      if (info.frames == 0) {
        error = "contains no samples";
        return std::nullopt;
      }
      return info;
    }
    // A chunk at 36 with size 5 has its body at 44 and the next chunk at 50, not 49.
    pos = body + size + (size & 1u);  // chunks are padded to an even size
  }
  // Reached when the chunks run out before a data chunk was found.
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

bool writeWavMono16(const std::filesystem::path& file, std::span<const std::int16_t> samples,
                    std::uint32_t sampleRate, std::string& error) {
  const std::uint64_t dataBytes = std::uint64_t(samples.size()) * 2;
  // The RIFF size field holds 36 + dataBytes and must fit in 32 bits.
  if (dataBytes > 0xFFFFFFFFull - 36) {
    error = "too many samples for a WAV file";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot create file";
    return false;
  }
  out.write("RIFF", 4);
  // This size leaves out the 8 bytes of the RIFF tag and the field itself, so 44 - 8 = 36 header
  // bytes count. For 22050 samples it is 36 + 44100 = 44136.
  put32(out, std::uint32_t(36 + dataBytes));
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, 1);
  put32(out, sampleRate);
  // Bytes per second, then bytes per frame and bits per sample: one channel of 2 bytes. These must
  // change together if the sample layout does.
  put32(out, sampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, std::uint32_t(dataBytes));
  // The cast keeps the bit pattern: -2 becomes 0xFFFE and is written as FE FF.
  for (std::int16_t s : samples) put16(out, std::uint16_t(s));
  // Flushed before the check, so that a failure to write out buffered data, such as on a full
  // disk, is still reported.
  out.flush();
  if (!out) {
    error = "write failed";
    return false;
  }
  return true;
}

}  // namespace pk
