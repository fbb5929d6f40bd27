#pragma once
// The game's random numbers: one seeded generator, so a seeded headless run repeats exactly.
// The mapping to ranges is our own (standard distributions differ between libraries).
#include <cstdint>
#include <random>

namespace pk {

class Random {
 public:
  static void seed(std::uint32_t s) { engine() = std::mt19937(s); }
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    do x = engine()();
    while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(x % span));
  }
  // Uniform float in [0, 1).
  static float value() { return static_cast<float>(engine()() >> 8) * (1.0f / 16777216.0f); }
  // Uniform float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
  }

 private:
  static std::mt19937& engine() {
    static std::mt19937 e(5489u);
    return e;
  }
};

}  // namespace pk
