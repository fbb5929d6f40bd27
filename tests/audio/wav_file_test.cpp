/*
 * Checks the WAV reader against files built byte by byte in a scratch folder, and the writer by
 * reading its output back. readWavInfo either gives the format and frame count or gives nothing
 * and fills in the error text, so the tests look at both sides: the frame count for layouts it
 * accepts, and the wording of the reason for those it refuses.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include "tests/audio/audio_test_support.h"

namespace pk::test {
namespace {

TEST(WavFile, WrittenClipReadsBackWithItsLength) {
  ScratchDir dir;
  const auto file = writeClip(dir / "a.wav", 22050, 44100);
  std::string error;
  const auto info = readWavInfo(file, error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->format, 1);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->sampleRate, 44100u);
  EXPECT_EQ(info->frames, 22050u);
  EXPECT_DOUBLE_EQ(info->seconds(), 0.5);
  // A 44-byte header followed by one 2-byte sample per frame, with nothing after the data.
  EXPECT_EQ(std::filesystem::file_size(file), 44u + 22050u * 2u);
}

TEST(WavFile, AcceptsOtherLayoutsItCanPlay) {
  struct Case {
    const char* name;
    WavLayout layout;
    std::uint64_t frames;
  };
  // Frames are the data bytes divided by channels x bytes per sample. Stereo 16-bit takes 4 bytes
  // a frame, so 400 bytes give 100 frames, and 402 bytes give 100 as well with the last 2 left
  // over.
  const Case cases[] = {
      {"stereo 16-bit", {.channels = 2, .dataBytes = 400}, 100},
      {"8-bit", {.bits = 8, .dataBytes = 100}, 100},
      {"float", {.format = 3, .bits = 32, .dataBytes = 400}, 100},
      {"odd chunk before the others", {.extraChunkFirst = true}, 100},
      {"partial last frame ignored", {.channels = 2, .dataBytes = 402}, 100},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto info = readWavInfo(writeBytes(dir / "c.wav", wavBytes(c.layout)), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frames, c.frames);
  }
}

TEST(WavFile, RejectsBrokenFilesWithAReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the error text
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"text", "this is not a sound file at all", "RIFF"},
      {"wrong form", wavBytes({.wave = "AVI "}), "RIFF"},
      {"no format chunk", wavBytes({.withFormat = false}), "format"},
      {"no data chunk", wavBytes({.withData = false}), "no data"},
      {"data before format", wavBytes({.dataFirst = true}), "before the format"},
      {"compressed", wavBytes({.format = 2, .bits = 4, .blockAlign = 256}),
       "unsupported sample format"},
      {"12-bit", wavBytes({.bits = 12, .blockAlign = 2}), "unsupported sample format"},
      {"no channels", wavBytes({.channels = 0, .blockAlign = 2}), "channel"},
      {"zero rate", wavBytes({.rate = 0}), "sample rate"},
      {"bad alignment", wavBytes({.blockAlign = 3}), "alignment"},
      {"truncated data", wavBytes({.dataBytes = 100, .declaredData = 200}), "truncated"},
      {"no samples", wavBytes({.dataBytes = 0}), "no samples"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(readWavInfo(writeBytes(dir / "bad.wav", c.bytes), error));
    // Matching part of the reason makes sure that a file is refused for the fault its case is
    // about, and not for some other one met earlier.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(readWavInfo(dir / "missing.wav", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(WavFile, WriteIntoMissingFolderFails) {
  ScratchDir dir;
  const std::int16_t pcm[4] = {};
  std::string error;
  // The writer does not create folders; it has to report the failure through its result and the
  // error text.
  EXPECT_FALSE(writeWavMono16(dir / "no" / "such" / "x.wav", pcm, 8000, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pk::test
