#pragma once
// Small helpers for the audio tests: a scratch folder, hand-made WAV files (good and broken),
// and log capture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace pk::test {

// A fresh folder per test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("pk_audio_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& leaf) const { return path_ / leaf; }

 private:
  std::filesystem::path path_;
};

// A silent 16-bit mono clip of `frames` frames.
inline std::filesystem::path writeClip(const std::filesystem::path& file, std::size_t frames,
                                       std::uint32_t rate = 8000) {
  std::vector<std::int16_t> pcm(frames, 0);
  std::string error;
  EXPECT_TRUE(writeWavMono16(file, pcm, rate, error)) << error;
  return file;
}

// Fields of a hand-built file; defaults give a valid 16-bit mono PCM file of 100 frames.
struct WavLayout {
  std::string riff = "RIFF";
  std::string wave = "WAVE";
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::int32_t blockAlign = -1;    // -1: channels * bits / 8
  std::uint32_t dataBytes = 200;   // bytes actually present
  std::int64_t declaredData = -1;  // -1: dataBytes
  bool dataFirst = false;          // data chunk before the format chunk
  bool withFormat = true;
  bool withData = true;
  bool extraChunkFirst = false;  // an odd-sized "LIST" chunk before the others
};

inline void put16(std::string& s, std::uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}
inline void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}

inline std::string wavBytes(const WavLayout& w) {
  std::string fmt = "fmt ";
  put32(fmt, 16);
  put16(fmt, w.format);
  put16(fmt, w.channels);
  put32(fmt, w.rate);
  const auto align = std::uint16_t(w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8);
  put32(fmt, w.rate * align);
  put16(fmt, align);
  put16(fmt, w.bits);
  std::string data = "data";
  put32(data, std::uint32_t(w.declaredData >= 0 ? w.declaredData : w.dataBytes));
  data += std::string(w.dataBytes, '\0');
  std::string body = w.wave;
  if (w.extraChunkFirst) {
    body += "LIST";
    put32(body, 3);
    body += std::string("abc") + '\0';  // padded to even
  }
  if (w.dataFirst && w.withData) body += data;
  if (w.withFormat) body += fmt;
  if (!w.dataFirst && w.withData) body += data;
  std::string out = w.riff;
  put32(out, std::uint32_t(body.size()));
  return out + body;
}

inline std::filesystem::path writeBytes(const std::filesystem::path& file,
                                        const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return file;
}

// Captures log lines from construction on, with stderr silenced.
class LogCapture {
 public:
  LogCapture() : from_(Log::cursor()) { Log::setEcho(false); }
  ~LogCapture() { Log::setEcho(true); }
  std::vector<LogLine> lines() const { return Log::since(from_); }
  std::vector<LogLine> at(LogLevel level) const {
    std::vector<LogLine> out;
    for (auto& line : lines())
      if (line.level == level) out.push_back(line);
    return out;
  }

 private:
  std::size_t from_;
};

}  // namespace pk::test
