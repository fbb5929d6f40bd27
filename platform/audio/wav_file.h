#pragma once
// WAV files: reading the header of the clips the game loads (both audio backends accept exactly
// the same files) and writing the 16-bit mono clips the sound generator makes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace pk {

struct WavInfo {
  std::uint16_t format = 0;  // 1 = integer PCM, 3 = IEEE float
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint64_t frames = 0;  // sample frames in the data chunk
  double seconds() const { return sampleRate ? double(frames) / double(sampleRate) : 0.0; }
};

// Reads and checks the RIFF/WAVE header and the data chunk's extent. Accepts integer PCM of 8, 16,
// 24 or 32 bits and 32-bit float, 1 to 8 channels. On failure returns nothing and sets `error`
// to a reason (without the path).
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& error);

// Writes a 16-bit mono PCM file. Returns false and sets `error` when the file cannot be written.
bool writeWavMono16(const std::filesystem::path& file, std::span<const std::int16_t> samples,
                    std::uint32_t sampleRate, std::string& error);

}  // namespace pk
