// The run file: a recorded run comes back exactly, stays within its size cap for the longest
// level, and every kind of bad file is refused with one line saying why, before any of it is
// used. Also the record arithmetic: hundredths, medals and the time text.
#include "play/run_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "shell/progress/level_record.h"

namespace {

// A run along +z at about 6 m/s with a jump, a turn and a fall back to the start (a jump of more
// than a metre in one step, stored as an absolute place).
RunTrack sampleRun(std::size_t steps) {
  RunTrack t;
  t.mode = "forest";
  t.level = 3;
  t.courseHash = 0x406382a5b1d6658bull;
  t.points = 150;
  for (std::uint32_t i = 0; i < steps; ++i) {
    glm::vec3 at(std::sin(float(i) * 0.01f) * 2.0f, i % 50 < 10 ? 0.4f : 0.0f, float(i) * 0.12f);
    if (i == steps / 2) at = glm::vec3(0.0f);  // back at the start after a fall
    t.samples.push_back(makeRunSample(at, float(i) * 0.03f, static_cast<std::uint8_t>(i % 13),
                                      float(i % 10) / 10.0f, i % 7 == 0, i));
  }
  t.seconds = float(steps - 1) * RunTrack::kStep;
  return t;
}

std::vector<std::uint8_t> withChecksum(std::vector<std::uint8_t> bytes) {
  const std::uint32_t sum = run_bytes::fnv1a32(bytes.data(), bytes.size() - 4);
  for (int i = 0; i < 4; ++i)
    bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  return bytes;
}

// Offsets in the header (see run_track.h) for a run of mode "forest".
constexpr std::size_t kSecondsAt = 4 + 1 + 1 + 6 + 1 + 8;
constexpr std::size_t kCountAt = kSecondsAt + 4 + 4;
constexpr std::size_t kFirstSampleAt = kCountAt + 4 + 12;

void putFloat(std::vector<std::uint8_t>& b, std::size_t at, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

TEST(RunTrack, ARunComesBackExactlyThroughTheFileAndBase64) {
  const RunTrack run = sampleRun(1500);
  RunTrack back;
  std::string error;
  ASSERT_TRUE(RunTrack::fromBase64(run.toBase64(), back, error)) << error;
  EXPECT_EQ(back.mode, "forest");
  EXPECT_EQ(back.level, 3);
  EXPECT_EQ(back.courseHash, run.courseHash);
  EXPECT_EQ(back.points, 150);
  EXPECT_FLOAT_EQ(back.seconds, run.seconds);
  ASSERT_EQ(back.samples.size(), run.samples.size());
  for (std::size_t i = 0; i < run.samples.size(); ++i)
    ASSERT_EQ(back.samples[i], run.samples[i]) << "sample " << i;
}

TEST(RunTrack, ARunOfTheLongestClockFitsTheStoreCap) {
  // Forest 10's clock is 85 s; a run that takes all of it, one sample per fixed step.
  const RunTrack run = sampleRun(static_cast<std::size_t>(85.0f / RunTrack::kStep) + 1);
  const std::string stored = run.toBase64();
  EXPECT_LE(stored.size(), 64u * 1024u) << "a run of the longest level is " << stored.size();
  // The longest run kept at all is still a file the reader takes.
  const RunTrack longest = sampleRun(RunTrack::kMaxSamples);
  EXPECT_LE(longest.encode().size(), RunTrack::kMaxFileBytes);
  RunTrack back;
  std::string error;
  EXPECT_TRUE(RunTrack::decode(longest.encode(), back, error)) << error;
}

TEST(RunTrack, BadFilesAreRefusedWithOneLineEach) {
  const std::vector<std::uint8_t> good = sampleRun(200).encode();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  std::vector<Case> cases;
  auto damaged = good;
  damaged[kFirstSampleAt + 20] ^= 0x40;  // one bit flipped in the samples
  cases.push_back({"a flipped bit", damaged, "damaged"});
  cases.push_back({"cut in its header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30),
                   "cut short"});
  cases.push_back({"cut in its samples",
                   std::vector<std::uint8_t>(good.begin(), good.begin() + 300), "damaged"});
  cases.push_back({"no run file", {'G', 'I', 'F', '8', '9', 'a'}, "not a run file"});
  auto nan = good;
  putFloat(nan, kSecondsAt, std::numeric_limits<float>::quiet_NaN());
  cases.push_back({"a NaN time", withChecksum(nan), "not finite"});
  auto inf = good;
  putFloat(inf, kCountAt + 4, std::numeric_limits<float>::infinity());
  cases.push_back({"an infinite place", withChecksum(inf), "not finite"});
  auto absurd = good;
  putFloat(absurd, kSecondsAt, 1.0e7f);
  cases.push_back({"an absurd time", withChecksum(absurd), "absurd"});
  auto many = good;
  many[kCountAt + 2] = 0x10;  // a million samples
  cases.push_back({"an absurd length", withChecksum(many), "samples"});
  auto backwards = good;
  backwards[kFirstSampleAt + 17] =
      0;  // the second sample (after the first, absolute one) at step 0
  cases.push_back({"time standing still", withChecksum(backwards), "does not run forward"});
  auto late = good;
  putFloat(late, kSecondsAt, 30.0f);
  cases.push_back({"a time its samples do not have", withChecksum(late), "does not match"});
  auto level = good;
  level[kSecondsAt - 9] = 42;
  cases.push_back({"level 42", withChecksum(level), "not 1 to 10"});
  std::vector<std::uint8_t> huge(RunTrack::kMaxFileBytes + 1, 0);
  cases.push_back({"over the size cap", huge, "over the cap"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunTrack out;
    out.level = 7;
    std::string error;
    EXPECT_FALSE(RunTrack::decode(c.bytes, out, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_EQ(out.level, 7) << "nothing of a refused file is used";
  }
}

TEST(RunTrack, StoredTextThatIsNoBase64IsRefused) {
  RunTrack out;
  std::string error;
  EXPECT_FALSE(RunTrack::fromBase64("not base64 at all!", out, error));
  EXPECT_FALSE(RunTrack::fromBase64(std::string(RunTrack::kMaxStoredBytes + 4, 'A'), out, error));
  EXPECT_NE(error.find("over the cap"), std::string::npos) << error;
}

TEST(LevelRecordTimes, HundredthsMedalsAndTexts) {
  EXPECT_EQ(level_record::hundredths(25.7), 2570);
  EXPECT_EQ(level_record::hundredths(0.001), 1);  // a finished run has a time
  EXPECT_EQ(level_record::hundredths(-1.0), 0);
  EXPECT_EQ(level_record::hundredths(std::nan("")), 0);
  const MedalTimes times{29.0f, 34.5f, 40.0f};
  struct Case {
    double seconds;
    Medal medal;
  } cases[] = {{25.7, Medal::Gold},    {29.0, Medal::Gold},   {29.004, Medal::Gold},
               {29.01, Medal::Silver}, {34.5, Medal::Silver}, {39.99, Medal::Bronze},
               {40.0, Medal::Bronze},  {40.01, Medal::None},  {std::nan(""), Medal::None}};
  for (const Case& c : cases)
    EXPECT_EQ(level_record::medalFor(times, c.seconds), c.medal) << c.seconds;
  EXPECT_EQ(level_record::medalFor(MedalTimes{}, 1.0), Medal::None);  // a level without medals
  EXPECT_EQ(level_record::timeText(2570), "0:25.70");
  EXPECT_EQ(level_record::timeText(6005), "1:00.05");
}

}  // namespace
