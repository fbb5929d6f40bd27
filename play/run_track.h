#pragma once
// RunTrack: one run of a course as the runner moved through it, one sample per fixed step
// (0.02 s of game time) from the start button to the goal: where the runner stood (centimetres),
// which way it faced, and how it moved (the pose's movement, its speed, the bars'/beam's flag).
// A ghost replays it; the store keeps a level's best one; a player can export and import one.
//
// The run file (little-endian), what the store keeps in base64 and what --export-run writes:
//   "PKRN" u8 version(1)  u8 modeLength  mode  u8 level  u64 courseHash
//   f32 seconds (the run's time)  i32 points  u32 sampleCount
//   f32 originX originY originZ (metres; the first sample's place)
//   per sample: u8 steps since the previous sample (the first: 0; later ones 1..4)
//               i8 dx dy dz (cm from the previous sample) or dx = -128 then i32 x y z (cm)
//               u8 yaw (1/256 turns)  u8 move (low 4 bits) | flag (bit 4)  u8 speed (0..255)
//   u32 checksum (FNV-1a of every byte before it)
// Reading checks everything before any of it is used: the size cap, the header, the checksum,
// the numbers finite and in range, the steps increasing, the time agreeing with the steps. A
// refused file gives one line saying why.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

struct RunSample {
  std::int32_t x = 0, y = 0, z = 0;  // centimetres
  std::uint8_t yaw = 0;              // 1/256 turns about +y
  std::uint8_t move = 0;             // RunnerMove
  std::uint8_t speed = 0;            // 0..255 for 0..1
  bool flag = false;
  std::uint32_t step = 0;  // fixed steps since the start button

  glm::vec3 position() const { return glm::vec3(float(x), float(y), float(z)) * 0.01f; }
  float yawRadians() const;
  friend bool operator==(const RunSample&, const RunSample&) = default;
};

class RunTrack {
 public:
  static constexpr std::uint8_t kVersion = 1;
  // 120 s of fixed steps: the longest clock (85 s) with room to spare, and within the cap below
  // as a file. A longer run keeps its time but no ghost.
  static constexpr std::size_t kMaxSamples = 6000;
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;    // a run file
  static constexpr std::size_t kMaxStoredBytes = 88 * 1024;  // its base64 form
  static constexpr float kStep = 0.02f;

  std::string mode;
  int level = 0;
  std::uint64_t courseHash = 0;
  float seconds = 0.0f;
  int points = 0;
  std::vector<RunSample> samples;

  // Makes room for a whole run, so that recording never allocates.
  void reserve() { samples.reserve(kMaxSamples); }
  // Appends the sample taken `step` fixed steps after the start; false when full.
  bool append(const RunSample& s) {
    if (samples.size() >= kMaxSamples) return false;
    samples.push_back(s);
    return true;
  }
  bool full() const { return samples.size() >= kMaxSamples; }
  // Game seconds from the start button to the last sample.
  float lastSampleSeconds() const {
    return samples.empty() ? 0.0f : float(samples.back().step) * kStep;
  }

  std::vector<std::uint8_t> encode() const;
  // False with one line in `error` when the bytes are no sound run file.
  static bool decode(const std::vector<std::uint8_t>& bytes, RunTrack& out, std::string& error);

  std::string toBase64() const;
  static bool fromBase64(std::string_view text, RunTrack& out, std::string& error);
};

// Quantises a place and a facing into a sample (the facing from the object's forward, +z).
RunSample makeRunSample(glm::vec3 position, float yawRadians, std::uint8_t move, float speed,
                        bool flag, std::uint32_t step);

namespace run_bytes {
std::string base64(const std::vector<std::uint8_t>& bytes);
bool unbase64(std::string_view text, std::vector<std::uint8_t>& out);
std::uint32_t fnv1a32(const std::uint8_t* data, std::size_t n);
std::uint64_t fnv1a64(std::string_view text);
}  // namespace run_bytes
