/*
 * Checks the SDL_mixer device and the factory that chooses a device, using SDL's dummy driver so
 * that no sound hardware is needed. Each test first sets SDL_AUDIODRIVER through a guard, because
 * opening with an empty driver name follows that variable. The guard is declared before the
 * device, so it is destroyed after it. The device tests load clips, play them as voices and read
 * volumes straight from the mixer's channels. The factory tests make the driver work or fail and
 * judge the choice by backendName and the captured log.
 */
#include "platform/audio/mixer_audio_device.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/audio/audio_device.h"
#include "tests/audio/audio_test_support.h"

namespace pk::test {
namespace {

const std::filesystem::path kGenerated = GENERATED_AUDIO_DIR;

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverEnv {
 public:
  explicit AudioDriverEnv(const char* value) {
    // The value is copied into a string before setenv runs, since setenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    ::setenv("SDL_AUDIODRIVER", value, 1);
  }
  // A variable that was not set before is unset again; leaving it as an empty string would be a
  // different state.
  ~AudioDriverEnv() {
    if (old_)
      ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      ::unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty when the variable was not set, which differs from holding an empty string.
  std::optional<std::string> old_;
};

// Slots count from 1 and mixer channels from 0, so slot 1 is channel 0. The volume -1 asks for the
// current value without changing it. The voice must be valid: slot 0 would give channel -1, which
// SDL_mixer takes as all channels.
int channelVolume(VoiceId v) { return Mix_Volume(int(v.slot) - 1, -1); }

TEST(MixerDevice, OpensOnTheDummyDriverAndPlaysAGeneratedClip) {
  AudioDriverEnv env("dummy");
  std::string error;
  auto audio = MixerAudioDevice::open("", error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->backendName(), "mixer:dummy");

  const ClipId music = audio->loadClip(kGenerated / "music_loop.wav");
  ASSERT_TRUE(music.valid());
  std::string wavError;
  const auto info = readWavInfo(kGenerated / "music_loop.wav", wavError);
  ASSERT_TRUE(info) << wavError;
  EXPECT_FLOAT_EQ(audio->clipLength(music), float(info->seconds()));

  audio->setMasterVolume(1.0f);
  const VoiceId v = audio->play(music, true, 0.5f);
  ASSERT_TRUE(v.valid());
  EXPECT_TRUE(audio->isPlaying(v));
  EXPECT_TRUE(audio->isClipPlaying(music));
  audio->update(1.0f / 60.0f);
  EXPECT_TRUE(audio->isPlaying(v));
  // SDL_mixer's full volume is 128, so master 1.0 times voice 0.5 gives 64. Halving the master
  // below gives 32.
  EXPECT_EQ(channelVolume(v), 64);

  // The master volume reaches the mixer channel of a voice already playing.
  audio->setMasterVolume(0.5f);
  EXPECT_EQ(channelVolume(v), 32);
  audio->setMasterVolume(0.0f);
  EXPECT_EQ(channelVolume(v), 0);
  // A master volume of 0 silences the voice but does not end it.
  EXPECT_TRUE(audio->isPlaying(v));

  const ClipId fanfare = audio->loadClip(kGenerated / "level_complete.wav");
  audio->playOneShot(fanfare, 1.0f);
  // The looping music and the one-shot clip count as one voice each.
  EXPECT_EQ(audio->playingCount(), 2u);
  audio->stop(v);
  EXPECT_FALSE(audio->isPlaying(v));
  EXPECT_FALSE(audio->isClipPlaying(music));
}

// One file is not a WAV at all; the other declares 4000 bytes of data but holds 10. Each gives an
// invalid clip and one error line.
TEST(MixerDevice, RejectsTheSameBadFilesAsTheSilentDevice) {
  AudioDriverEnv env("dummy");
  std::string error;
  auto audio = MixerAudioDevice::open("", error);
  ASSERT_TRUE(audio) << error;
  ScratchDir dir;
  LogCapture log;
  EXPECT_FALSE(audio->loadClip(writeBytes(dir / "bad.wav", "not audio")).valid());
  EXPECT_FALSE(
      audio
          ->loadClip(writeBytes(dir / "cut.wav", wavBytes({.dataBytes = 10, .declaredData = 4000})))
          .valid());
  EXPECT_EQ(log.at(LogLevel::Error).size(), 2u);
  // Playing a default ClipId, which no load produced, gives an invalid voice.
  EXPECT_FALSE(audio->play(ClipId{}, false, 1.0f).valid());
}

TEST(MixerDevice, OnlyOneOpenAtATime) {
  AudioDriverEnv env("dummy");
  std::string error;
  auto first = MixerAudioDevice::open("", error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(MixerAudioDevice::open("", error));
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
  // Destroying the first device frees the mixer, so the open that follows can succeed.
  first.reset();
  EXPECT_TRUE(MixerAudioDevice::open("", error)) << error;
}

// The empty name follows the environment and fails on the bogus driver. Naming "dummy" in the call
// succeeds although the variable still holds the bogus value.
TEST(MixerDevice, ForcedDriverBeatsTheEnvironment) {
  AudioDriverEnv env("bogus_driver");
  std::string error;
  EXPECT_FALSE(MixerAudioDevice::open("", error));
  auto audio = MixerAudioDevice::open("dummy", error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->backendName(), "mixer:dummy");
}

// When the requested driver cannot be opened, the factory still returns a working mixer on the
// dummy driver. It says so in a single warning and logs no error.
TEST(AudioFactory, FailingDriverFallsBackWithOneWarning) {
  AudioDriverEnv env("bogus_driver");
  LogCapture log;
  auto audio = createAudioDevice(false);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->backendName(), "mixer:dummy");
  const auto warnings = log.at(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].text.find("dummy"), std::string::npos) << warnings[0].text;
  EXPECT_TRUE(log.at(LogLevel::Error).empty());

  const ClipId tick = audio->loadClip(kGenerated / "counter_tick.wav");
  ASSERT_TRUE(tick.valid());
  EXPECT_TRUE(audio->isPlaying(audio->play(tick, false, 1.0f)));

  // The fallback leaves no trace: the next open obeys the environment again.
  audio.reset();
  std::string error;
  // The device was released just above, so this failure comes from the bogus driver and not from a
  // mixer that is still open.
  EXPECT_FALSE(MixerAudioDevice::open("", error));
}

TEST(AudioFactory, WorkingDriverOpensWithoutWarnings) {
  AudioDriverEnv env("dummy");
  LogCapture log;
  auto audio = createAudioDevice(false);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->backendName(), "mixer:dummy");
  EXPECT_TRUE(log.at(LogLevel::Warning).empty());
}

// The driver named here cannot open, so the absence of a warning shows that headless mode does not
// go through the fallback.
TEST(AudioFactory, HeadlessIsSilentAndQuiet) {
  AudioDriverEnv env("bogus_driver");
  LogCapture log;
  auto audio = createAudioDevice(true);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->backendName(), "silent");
  EXPECT_TRUE(log.at(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace pk::test
