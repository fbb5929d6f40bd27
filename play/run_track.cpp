/*
 * Turns runs into bytes and back. makeRunSample quantises one pose, encode writes a whole track
 * through Writer, and decode reads it through Reader, testing each part as it goes. Field order,
 * sample layout and checksum are agreed only by matching code, so encode and decode must change
 * together. The base64 pair wraps the same bytes as text. decode fills a local track and moves it
 * out after the last check, so a refused run leaves the caller's track untouched.
 */
#include "play/run_track.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'P', 'K', 'R', 'N'};
constexpr std::size_t kMaxModeLength = 16;
// Must stay at 16 or below, as a movement has only four bits in the file; 14 and 15 fit those bits
// but decode refuses them.
constexpr std::uint8_t kMoveKinds = 14;               // RunnerMove's movements
constexpr std::uint8_t kMaxStepGap = 4;               // samples at most this many fixed steps apart
// Free to serve as a marker because encode writes differences of -127 to 127 only.
constexpr std::int8_t kAbsolute = -128;               // dx marker: absolute centimetres follow
constexpr std::int32_t kMaxCentimetres = 10'000'000;  // 100 km: beyond any course

// Appends to a vector it does not own and which must outlive it. Shifting the bytes out gives
// little-endian files on any host.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void u8(std::uint8_t v) { out_.push_back(v); }
  void i8(std::int8_t v) { out_.push_back(static_cast<std::uint8_t>(v)); }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    u32(u);
  }
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Checks no bounds itself: callers ask has() before they read. The bytes are borrowed and must
// outlive it.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t n) : p_(data), end_(data + n) {}
  bool has(std::size_t n) const { return static_cast<std::size_t>(end_ - p_) >= n; }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  std::uint8_t u8() { return *p_++; }
  std::int8_t i8() { return static_cast<std::int8_t>(*p_++); }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(*p_++) << (8 * i);
    return v;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(*p_++) << (8 * i);
    return v;
  }
  float f32() {
    const std::uint32_t u = u32();
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  const std::uint8_t* take(std::size_t n) {
    const std::uint8_t* at = p_;
    p_ += n;
    return at;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

std::string number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

bool plainMode(const std::string& mode) {
  for (char c : mode)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return !mode.empty();
}

// Movement 5 with the flag set gives 0x15, without it 0x05. Bits 5 to 7 stay zero, which decode
// insists on.
std::uint8_t moveByte(const RunSample& s) {
  return static_cast<std::uint8_t>((s.move & 0x0f) | (s.flag ? 0x10 : 0));
}

}  // namespace

float RunSample::yawRadians() const { return float(yaw) * (6.2831853f / 256.0f); }

RunSample makeRunSample(glm::vec3 position, float yawRadians, std::uint8_t move, float speed,
                        bool flag, std::uint32_t step) {
  // Clamps while still a float, since converting an out-of-range float to an integer is undefined.
  // NaN is caught first because it would slip through both comparisons. 1.234 m gives 123.
  auto cm = [](float m) {
    if (!std::isfinite(m)) return std::int32_t{0};
    const float c = std::round(m * 100.0f);
    const float lim = float(kMaxCentimetres);
    return static_cast<std::int32_t>(c > lim ? lim : c < -lim ? -lim : c);
  };
  RunSample s;
  s.x = cm(position.x);
  s.y = cm(position.y);
  s.z = cm(position.z);
  float turns = std::isfinite(yawRadians) ? yawRadians / 6.2831853f : 0.0f;
  // Wraps any angle into one turn: -0.25 turns becomes 0.75, stored as 192.
  turns -= std::floor(turns);
  // The mask is for angles just short of a full turn: 0.999 turns rounds to 256, which becomes 0,
  // the same facing.
  s.yaw = static_cast<std::uint8_t>(static_cast<int>(std::lround(turns * 256.0f)) & 0xff);
  s.move = move < kMoveKinds ? move : 0;
  const float sp = std::isfinite(speed) ? std::fmin(std::fmax(speed, 0.0f), 1.0f) : 0.0f;
  s.speed = static_cast<std::uint8_t>(std::lround(sp * 255.0f));
  s.flag = flag;
  s.step = step;
  return s;
}

// A sample within 127 cm of the last on each axis takes 7 bytes, one with an absolute place 17.
// Nothing is checked here: a track with one sample, or with a step gap of 5, still encodes, but
// decode refuses the result.
std::vector<std::uint8_t> RunTrack::encode() const {
  std::vector<std::uint8_t> out;
  out.reserve(64 + samples.size() * 7);
  Writer w(out);
  w.bytes(kMagic, 4);
  w.u8(kVersion);
  const std::size_t n = mode.size() < kMaxModeLength ? mode.size() : kMaxModeLength;
  w.u8(static_cast<std::uint8_t>(n));
  w.bytes(mode.data(), n);
  w.u8(static_cast<std::uint8_t>(level));
  w.u64(courseHash);
  w.f32(seconds);
  w.i32(points);
  w.u32(static_cast<std::uint32_t>(samples.size()));
  const RunSample first = samples.empty() ? RunSample{} : samples.front();
  w.f32(float(first.x) * 0.01f);
  w.f32(float(first.y) * 0.01f);
  w.f32(float(first.z) * 0.01f);
  RunSample prev = first;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const RunSample& s = samples[i];
    // The first gap is written as 0 whatever its step, so steps come back counted from the first
    // sample: 10, 11, 13 return as 0, 1, 3.
    w.u8(static_cast<std::uint8_t>(i == 0 ? 0 : s.step - prev.step));
    // Subtracts in 64 bits because two int32 places can differ by more than an int32 holds.
    const std::int64_t dx = std::int64_t(s.x) - prev.x, dy = std::int64_t(s.y) - prev.y,
                       dz = std::int64_t(s.z) - prev.z;
    auto small = [](std::int64_t d) { return d >= -127 && d <= 127; };
    // One axis out of range sends all three as absolute: a move of 5, 130, 0 cm cannot use the
    // short form. The first sample is absolute because it has no predecessor to count from.
    if (i > 0 && small(dx) && small(dy) && small(dz)) {
      w.i8(static_cast<std::int8_t>(dx));
      w.i8(static_cast<std::int8_t>(dy));
      w.i8(static_cast<std::int8_t>(dz));
    } else {
      w.i8(kAbsolute);
      w.i32(s.x);
      w.i32(s.y);
      w.i32(s.z);
    }
    w.u8(s.yaw);
    w.u8(moveByte(s));
    w.u8(s.speed);
    prev = s;
  }
  // Taken before its own four bytes are appended, so it covers exactly what decode sums as the
  // body.
  w.u32(run_bytes::fnv1a32(out.data(), out.size()));
  return out;
}

bool RunTrack::decode(const std::vector<std::uint8_t>& bytes, RunTrack& out, std::string& error) {
  if (bytes.size() > kMaxFileBytes)
    return fail(error, "the run file is " + std::to_string(bytes.size()) +
                           " bytes, over the cap of " + std::to_string(kMaxFileBytes));
  constexpr std::size_t kHeader = 4 + 1 + 1 + 1 + 8 + 4 + 4 + 4 + 12 + 4;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
    return fail(error, "not a run file");
  if (bytes.size() < kHeader) return fail(error, "the run file is cut short");
  const std::size_t body = bytes.size() - 4;
  Reader tail(bytes.data() + body, 4);
  if (tail.u32() != run_bytes::fnv1a32(bytes.data(), body))
    return fail(error, "the run file is damaged (its checksum does not match)");

  Reader r(bytes.data(), body);
  r.take(4);
  const std::uint8_t version = r.u8();
  if (version != kVersion)
    return fail(error, "the run file is of version " + std::to_string(version) + ", not " +
                           std::to_string(kVersion));
  RunTrack t;
  const std::uint8_t modeLength = r.u8();
  // Asks for the name and the fixed fields behind it at once, so the reads down to the origin need
  // no check of their own.
  if (modeLength == 0 || modeLength > kMaxModeLength || !r.has(modeLength + 1u + 8 + 28))
    return fail(error, "the run file's mode name is malformed");
  const std::uint8_t* m = r.take(modeLength);
  t.mode.assign(reinterpret_cast<const char*>(m), modeLength);
  if (!plainMode(t.mode)) return fail(error, "the run file's mode name is malformed");
  t.level = r.u8();
  if (t.level < 1 || t.level > 10)
    return fail(error, "the run file's level " + std::to_string(t.level) + " is not 1 to 10");
  t.courseHash = r.u64();
  t.seconds = r.f32();
  t.points = r.i32();
  const std::uint32_t count = r.u32();
  const float ox = r.f32(), oy = r.f32(), oz = r.f32();
  if (!std::isfinite(t.seconds) || !std::isfinite(ox) || !std::isfinite(oy) || !std::isfinite(oz))
    return fail(error, "the run file holds a number that is not finite");
  // Bounds the count before it is used to reserve memory.
  if (count < 2 || count > kMaxSamples)
    return fail(error, "the run has " + std::to_string(count) + " samples; a run has 2 to " +
                           std::to_string(kMaxSamples));
  // 6,000 samples at 4 steps of 0.02 s: 480 s.
  const float longest = float(kMaxSamples * kMaxStepGap) * kStep;
  if (!(t.seconds > 0.0f) || t.seconds > longest)
    return fail(error, "the run's time of " + number(t.seconds) + " s is absurd");
  if (t.points < 0) return fail(error, "the run's points are negative");

  t.samples.reserve(count);
  RunSample prev;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string which = "sample " + std::to_string(i + 1);
    if (!r.has(1 + 3 + 3)) return fail(error, "the run file is truncated at " + which);
    RunSample s;
    const std::uint8_t gap = r.u8();
    if ((i == 0 && gap != 0) || (i > 0 && (gap < 1 || gap > kMaxStepGap)))
      return fail(error, "the run's time does not run forward at " + which);
    // With each later gap at least 1, steps strictly increase: step 10 and a gap of 2 give 12.
    s.step = i == 0 ? 0 : prev.step + gap;
    const std::int8_t dx = r.i8();
    if (dx == kAbsolute) {
      if (!r.has(12 + 3)) return fail(error, "the run file is truncated at " + which);
      s.x = r.i32();
      s.y = r.i32();
      s.z = r.i32();
      auto far = [](std::int32_t c) { return c > kMaxCentimetres || c < -kMaxCentimetres; };
      if (far(s.x) || far(s.y) || far(s.z))
        return fail(error, "the run goes absurdly far at " + which);
    } else {
      if (i == 0) return fail(error, "the run file's first sample is malformed");
      s.x = prev.x + dx;
      s.y = prev.y + r.i8();
      s.z = prev.z + r.i8();
    }
    s.yaw = r.u8();
    const std::uint8_t mf = r.u8();
    s.move = mf & 0x0f;
    s.flag = (mf & 0x10) != 0;
    if (s.move >= kMoveKinds || (mf & 0xe0) != 0)
      return fail(error, "the run file has an unknown movement at " + which);
    s.speed = r.u8();
    t.samples.push_back(s);
    prev = s;
  }
  if (r.left() != 0) return fail(error, "the run file has bytes past its last sample");
  const RunSample& first = t.samples.front();
  // The origin repeats the first sample's place; one centimetre of slack allows for float
  // rounding.
  if (std::fabs(float(first.x) * 0.01f - ox) > 0.01f ||
      std::fabs(float(first.y) * 0.01f - oy) > 0.01f ||
      std::fabs(float(first.z) * 0.01f - oz) > 0.01f)
    return fail(error, "the run's first sample is not where the run says it starts");
  const float sampled = t.lastSampleSeconds();
  // Allows two steps, 0.04 s: with a last step of 250 the samples give 5 s, so 5.03 passes and 5.1
  // is refused.
  if (std::fabs(sampled - t.seconds) > 2.0f * kStep)
    return fail(error, "the run's time of " + number(t.seconds) +
                           " s does not match its samples (" + number(sampled) + " s)");
  out = std::move(t);
  return true;
}

std::string RunTrack::toBase64() const { return run_bytes::base64(encode()); }

// The cap counts characters and is tested before memory is spent on decoding. A file of the full
// 64 KiB takes 87,384 characters, which fits.
bool RunTrack::fromBase64(std::string_view text, RunTrack& out, std::string& error) {
  if (text.size() > kMaxStoredBytes)
    return fail(error, "the stored run is " + std::to_string(text.size()) +
                           " characters, over the cap of " + std::to_string(kMaxStoredBytes));
  std::vector<std::uint8_t> bytes;
  if (!run_bytes::unbase64(text, bytes)) return fail(error, "the stored run is not base64");
  return decode(bytes, out, error);
}

namespace run_bytes {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The inverse of kAlphabet, with -1 for anything else. That includes the padding sign, so unbase64
// must deal with it first.
int valueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Three bytes become four characters of six bits each, high bits first. A rest of one byte gives
// two characters and two padding signs: 0x41 becomes QQ==.
std::string base64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v =
        (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    for (int k = 3; k >= 0; --k) out.push_back(kAlphabet[(v >> (6 * k)) & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

// Takes whole groups of four, no spaces or line breaks, and padding only as the last one or two
// characters. Empty text succeeds with no bytes. On failure `out` may hold the groups read so far.
bool unbase64(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<std::size_t>(k)];
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return false;  // data after padding
      v[k] = valueOf(c);
      if (v[k] < 0) return false;
    }
    const std::uint32_t w = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) |
                            (std::uint32_t(v[2]) << 6) | std::uint32_t(v[3]);
    out.push_back(static_cast<std::uint8_t>(w >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(w >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(w));
  }
  return true;
}

// XOR first, multiply second, wrapping at 32 bits. Run files carry this value, so with any change
// here existing files fail decode's check.
std::uint32_t fnv1a32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= data[i];
    h *= 16777619u;
  }
  return h;
}

std::uint64_t fnv1a64(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : text) {
    // The cast keeps a byte above 0x7f from sign-extending into the high bits where char is
    // signed.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace run_bytes
