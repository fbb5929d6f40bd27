/*
 * Checks the playback bookkeeping of SilentAudioDevice: which voices are playing, how loud they
 * are and when they end. The fixture writes silent WAV files into a scratch folder and loads them
 * for clip ids, from which the tests start voices. The tests move time on by handing steps to
 * update(), so a clip's end can be checked to the frame. Each test has its own device and folder,
 * and refused calls are judged by the invalid ids they return and by the log lines they leave.
 */
#include "platform/audio/silent_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/audio/audio_test_support.h"

namespace pk::test {
namespace {

class SilentDevice : public ::testing::Test {
 protected:
  // The length in seconds is frames / rate, so 4000 frames at the default 8000 last 0.5 s. Loading
  // is cached by path, so each clip of a test needs a name of its own.
  ClipId clip(const std::string& name, std::size_t frames, std::uint32_t rate = 8000) {
    const ClipId id = audio.loadClip(writeClip(dir / name, frames, rate));
    EXPECT_TRUE(id.valid());
    return id;
  }
  // Advances the clock in frame steps.
  void advance(float seconds, float step = 1.0f / 60.0f) {
    // The half step in the condition rounds to the nearest number of steps, so rounding errors in
    // t neither add nor drop one: 0.25 s takes 15 steps of 1/60.
    for (float t = 0.0f; t + step * 0.5f < seconds; t += step) audio.update(step);
  }

  // Declared before the device, so the device is destroyed first and the folder removed after it.
  ScratchDir dir;
  SilentAudioDevice audio;
};

TEST_F(SilentDevice, OneShotEndsWhenItsLengthHasBeenAdvanced) {
  const ClipId tick = clip("tick.wav", 4000);  // 0.5 s
  EXPECT_FLOAT_EQ(audio.clipLength(tick), 0.5f);
  audio.playOneShot(tick, 1.0f);
  EXPECT_EQ(audio.playingCount(), 1u);
  EXPECT_TRUE(audio.isClipPlaying(tick));
  // 29 steps make about 0.483 s of the 0.5 s. The 30th must end the clip even if the float steps
  // add up to slightly less than 0.5.
  for (int frame = 0; frame < 29; ++frame) audio.update(1.0f / 60.0f);
  EXPECT_TRUE(audio.isClipPlaying(tick)) << "ended early, at 29 of 30 frames";
  audio.update(1.0f / 60.0f);
  EXPECT_FALSE(audio.isClipPlaying(tick));
  EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(SilentDevice, OneStepOfExactlyTheClipLengthEndsIt) {
  // 0.7 s is not exact as a float: the step comes out a hair short of the clip's true length.
  const ClipId c = clip("c.wav", 5600);
  const VoiceId v = audio.play(c, false, 1.0f);
  // 99.9% of the 0.7 s must leave the voice playing, so the allowance for rounding has to stay
  // smaller than the missing 0.0007 s.
  audio.update(audio.clipLength(c) * 0.999f);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.update(audio.clipLength(c) * 0.001f);
  EXPECT_FALSE(audio.isPlaying(v));
  const VoiceId w = audio.play(c, false, 1.0f);
  audio.update(audio.clipLength(c));
  EXPECT_FALSE(audio.isPlaying(w));
}

// The first voice runs from 0 to 0.5 s and the second from 0.25 to 0.75 s, which gives counts of
// 2, 1 and 0 at the three checks.
TEST_F(SilentDevice, OverlappingOneShotsEndOnTheirOwnClocks) {
  const ClipId c = clip("c.wav", 4000);  // 0.5 s
  audio.playOneShot(c, 1.0f);
  advance(0.25f);
  audio.playOneShot(c, 1.0f);
  EXPECT_EQ(audio.playingCount(), 2u);
  advance(0.25f);
  EXPECT_EQ(audio.playingCount(), 1u);
  advance(0.25f);
  EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(SilentDevice, LoopKeepsPlayingUntilStopped) {
  const ClipId music = clip("music.wav", 800);  // 0.1 s
  const VoiceId v = audio.play(music, true, 0.8f);
  ASSERT_TRUE(v.valid());
  for (int i = 0; i < 600; ++i) audio.update(1.0f / 60.0f);
  // One step covering 10000 rounds of the 0.1 s clip, after 10 s in ordinary frames: a loop must
  // survive both.
  audio.update(1000.0f);
  EXPECT_TRUE(audio.isPlaying(v));
  EXPECT_TRUE(audio.isClipPlaying(music));
  audio.stop(v);
  EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_FALSE(audio.isClipPlaying(music));
  EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(SilentDevice, StopEndsOnlyThatVoiceAndStaleIdsStayStopped) {
  const ClipId a = clip("a.wav", 8000);
  const ClipId b = clip("b.wav", 8000);
  const VoiceId va = audio.play(a, false, 1.0f);
  const VoiceId vb = audio.play(b, true, 1.0f);
  audio.stop(va);
  EXPECT_FALSE(audio.isPlaying(va));
  EXPECT_TRUE(audio.isPlaying(vb));
  // The freed slot is reused; the old id must not see the new voice.
  const VoiceId again = audio.play(a, false, 1.0f);
  // Makes sure the slot really is reused; with a different slot the checks on the old id would
  // prove nothing.
  EXPECT_EQ(again.slot, va.slot);
  EXPECT_FALSE(audio.isPlaying(va));
  EXPECT_TRUE(audio.isPlaying(again));
  audio.stop(va);  // stale: must not stop the new voice
  EXPECT_TRUE(audio.isPlaying(again));
  audio.stopAll();
  EXPECT_EQ(audio.playingCount(), 0u);
}

// NaN needs its own case: comparisons with it are false, so a plain clamp would hand it through.
// It has to come out as 0, which is silence.
TEST_F(SilentDevice, MasterVolumeIsClamped) {
  const struct {
    float in, out;
  } cases[] = {{-0.5f, 0.0f},
               {0.0f, 0.0f},
               {0.25f, 0.25f},
               {1.0f, 1.0f},
               {3.0f, 1.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    audio.setMasterVolume(c.in);
    EXPECT_EQ(audio.masterVolume(), c.out) << "in " << c.in;
  }
}

TEST_F(SilentDevice, MasterVolumeAppliesToVoicesAlreadyPlaying) {
  const ClipId c = clip("c.wav", 8000);
  audio.setMasterVolume(1.0f);
  const VoiceId v = audio.play(c, true, 0.5f);
  // The gain is the master volume times the voice's own: 1.0 * 0.5 here, then 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(audio.voiceGain(v), 0.5f);
  audio.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.voiceGain(v), 0.25f);
  audio.setMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(audio.voiceGain(v), 0.0f);
  EXPECT_TRUE(audio.isPlaying(v)) << "muting must not stop the music";
  audio.setMasterVolume(1.0f);
  audio.setVoiceVolume(v, 2.0f);
  // The voice's volume of 2.0 is limited to 1.0.
  EXPECT_FLOAT_EQ(audio.voiceGain(v), 1.0f);
  // A voice started while muted sounds once the master comes back.
  audio.setMasterVolume(0.0f);
  // The voice must keep its own 0.8 and not the product with the muted master, which would stay 0.
  // At a master of 0.5 it then gives 0.4.
  const VoiceId w = audio.play(c, false, 0.8f);
  audio.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.voiceGain(w), 0.4f);
}

TEST_F(SilentDevice, LoadIsCachedByPath) {
  const ClipId a = clip("a.wav", 800);
  EXPECT_EQ(audio.loadClip(dir / "a.wav"), a);
  // The same file under a path spelled differently must find the clip already loaded.
  EXPECT_EQ(audio.loadClip(dir.path() / "." / "a.wav"), a);
  const ClipId b = clip("b.wav", 1600);
  EXPECT_NE(a, b);
  EXPECT_FLOAT_EQ(audio.clipLength(b), 0.2f);
}

TEST_F(SilentDevice, BadFileLogsAnErrorAndGivesAnInvalidClip) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"garbage.wav", "definitely not audio"},
      {"truncated.wav", wavBytes({.dataBytes = 10, .declaredData = 4000})},
      {"empty.wav", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture in each round, so the count below covers this file alone.
    LogCapture log;
    const ClipId id = audio.loadClip(writeBytes(dir / c.name, c.bytes));
    EXPECT_FALSE(id.valid());
    const auto errors = log.at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(c.name), std::string::npos) << errors[0].text;
    EXPECT_EQ(audio.clipLength(id), 0.0f);
  }
  LogCapture log;
  EXPECT_FALSE(audio.loadClip(dir / "missing.wav").valid());
  EXPECT_EQ(log.at(LogLevel::Error).size(), 1u);
  // A file fixed after a failed load loads on the next try.
  writeClip(dir / "garbage.wav", 800);
  EXPECT_TRUE(audio.loadClip(dir / "garbage.wav").valid());
}

TEST_F(SilentDevice, InvalidIdsDoNothing) {
  // Only the two play calls may warn; stopping, changing or asking about an unknown voice is
  // silent.
  LogCapture log;
  const VoiceId none = audio.play(ClipId{}, true, 1.0f);
  EXPECT_FALSE(none.valid());
  audio.playOneShot(ClipId{77}, 1.0f);
  const VoiceId bogus{999, 1};
  audio.stop(bogus);
  audio.setVoiceVolume(bogus, 1.0f);
  EXPECT_FALSE(audio.isPlaying(bogus));
  EXPECT_FALSE(audio.isPlaying(VoiceId{}));
  EXPECT_EQ(audio.voiceGain(bogus), 0.0f);
  EXPECT_FALSE(audio.isClipPlaying(ClipId{}));
  EXPECT_EQ(audio.playingCount(), 0u);
  EXPECT_EQ(log.at(LogLevel::Warning).size(), 2u);  // the two plays
}

TEST_F(SilentDevice, FullVoiceTableSkipsWithAWarningAndRecovers) {
  const ClipId c = clip("c.wav", 800);  // 0.1 s
  std::vector<VoiceId> loops;
  // Filled with loops because they do not end by themselves, so the table stays full until the
  // test stops one.
  for (std::size_t i = 0; i < AudioDevice::kMaxVoices; ++i)
    loops.push_back(audio.play(c, true, 1.0f));
  LogCapture log;
  EXPECT_FALSE(audio.play(c, false, 1.0f).valid());
  EXPECT_EQ(log.at(LogLevel::Warning).size(), 1u);
  audio.stop(loops[5]);
  EXPECT_TRUE(audio.play(c, false, 1.0f).valid());
  EXPECT_EQ(audio.playingCount(), AudioDevice::kMaxVoices);
  // Ended one-shots free their slots without anyone stopping them.
  audio.update(0.2f);
  EXPECT_TRUE(audio.play(c, false, 1.0f).valid());
}

TEST_F(SilentDevice, NegativeStepDoesNotRewind) {
  const ClipId c = clip("c.wav", 800);
  const VoiceId v = audio.play(c, false, 1.0f);
  // If the negative step were taken off the clock, the voice would still be playing after the
  // 0.101 s that follow.
  audio.update(-5.0f);
  audio.update(0.09f);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.update(0.011f);
  EXPECT_FALSE(audio.isPlaying(v));
}

// The player's music and effects volumes: each scales its own voices only, under the master
// volume, at once for voices already playing and for those started after.
TEST_F(SilentDevice, MusicAndEffectsVolumesScaleTheirOwnVoices) {
  const ClipId c = clip("c.wav", 8000);
  const VoiceId music = audio.play(c, true, 0.8f, AudioGroup::Music);
  const VoiceId effect = audio.play(c, true, 1.0f);  // effects unless said otherwise
  // The gain is voice * group * master. Music goes from 0.8 * 0.5 = 0.4 to 0.2 once the master is
  // 0.5, and the effect from 0.25 to 0.125.
  audio.setGroupVolume(AudioGroup::Music, 0.5f);
  EXPECT_FLOAT_EQ(audio.voiceGain(music), 0.4f);
  EXPECT_FLOAT_EQ(audio.voiceGain(effect), 1.0f);
  audio.setGroupVolume(AudioGroup::Effects, 0.25f);
  EXPECT_FLOAT_EQ(audio.voiceGain(effect), 0.25f);
  EXPECT_FLOAT_EQ(audio.voiceGain(music), 0.4f);
  audio.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.voiceGain(music), 0.2f);
  EXPECT_FLOAT_EQ(audio.voiceGain(effect), 0.125f);
  const VoiceId later = audio.play(c, false, 1.0f, AudioGroup::Music);
  // The new voice picks up volumes set before it started: 1.0 * 0.5 * 0.5.
  EXPECT_FLOAT_EQ(audio.voiceGain(later), 0.25f);
  // Out of range is clamped, as every volume is.
  audio.setGroupVolume(AudioGroup::Music, 7.0f);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), 1.0f);
  audio.setGroupVolume(AudioGroup::Music, -1.0f);
  EXPECT_FLOAT_EQ(audio.voiceGain(music), 0.0f);
}

}  // namespace
}  // namespace pk::test
