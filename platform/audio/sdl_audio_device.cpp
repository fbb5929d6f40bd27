/*
 * Plays clips through SDL's audio callback and does the mixing itself. open() creates the device
 * and hands SDL its address, after which SDL asks for sound through callback(), which forwards to
 * mix(). openClip() turns a WAV into interleaved stereo floats at the device's rate, and
 * startVoice() points a slot at such a clip. The callback reads clips_ and playing_ too, so the
 * methods that change them from outside it hold SDL's device lock.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace pk {
namespace {

// True from a successful open() until that device's destructor; a second open() in between is
// refused.
bool g_open = false;
constexpr int kRate = 44100;
// In a page SDL mixes on the page's main thread, a buffer at a time, between the frames; a
// buffer must outlast the longest frame or the browser plays a stale one in its place (heard as
// a stutter: 1024 frames, 23 ms, did not outlast a level's frames in a phone-sized headless
// browser). 4096 frames last 93 ms; an effect is heard at most a buffer or two later.
constexpr int kBufferFrames = 4096;

// A stereo float frame takes 8 bytes, so a 32768-byte buffer is 4096 frames.
void callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioDevice*>(self)->mix(reinterpret_cast<float*>(stream),
                                          bytes / int(2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error) {
  if (g_open) {
    error = "the audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("audio init failed: ") + SDL_GetError();
    return nullptr;
  }
  // The device is made first and opened with it as the callback's data.
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0, kRate, ""));
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = callback;
  want.userdata = device.get();
  // With no changes allowed, SDL converts for hardware that differs, so mix() can rely on stereo
  // float.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = std::string("opening the audio device failed: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->device_ = id;
  device->rate_ = have.freq;
  const char* current = SDL_GetCurrentAudioDriver();
  device->driver_ = current ? current : "?";
  g_open = true;
  // SDL opens devices paused; starting only now means the callback finds the device's fields
  // already filled in.
  SDL_PauseAudioDevice(id, 0);
  Log::info("audio: SDL device open on driver '" + device->driver_ + "' at " +
            std::to_string(have.freq) + " Hz");
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // This runs before the members are destroyed, so the callback has stopped by the time clips_ and
  // playing_ go.
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

// Adds each running voice onto silence. With 4 frames to fill (8 samples) and a 6-sample clip, a
// one-shot voice writes 6, is marked finished and leaves 2 silent, while a looping one wraps and
// plays its first 2 again.
void SdlAudioDevice::mix(float* out, int frames) {
  const std::size_t count = std::size_t(frames) * 2;
  std::fill(out, out + count, 0.0f);
  for (Playing& p : playing_) {
    // The empty check matters for loops: wrapping to 0 in an empty clip would read past its end.
    if (p.finished || p.clip >= clips_.size() || clips_[p.clip].empty()) continue;
    const std::vector<float>& s = clips_[p.clip];
    for (std::size_t i = 0; i < count; ++i) {
      if (p.at >= s.size()) {
        if (!p.loop) {
          p.finished = true;
          break;
        }
        p.at = 0;
      }
      out[i] += s[p.at++] * p.gain;
    }
  }
  // Clamped after the sum, not per voice: two samples of 0.8 add up to 1.6 and leave as 1.0.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool SdlAudioDevice::openClip(std::uint32_t clipIndex, const std::filesystem::path& wav,
                              std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(wav.string().c_str(), &spec, &data, &length)) {
    error = std::string("decoding failed: ") + SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate_) < 0) {
    SDL_FreeWAV(data);
    error = std::string("cannot convert the clip: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer needs room for growth: 1000 bytes of 16-bit mono at the
  // device's rate become 4000 bytes of stereo float.
  std::vector<Uint8> buffer(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert the clip: ") + SDL_GetError();
    return false;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : int(length);
  std::vector<float> samples(std::size_t(bytes) / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  // Decoding is done by now, so the lock is held only for the swap. Loading index 5 first leaves 0
  // to 4 empty, and startVoice() refuses those.
  SDL_LockAudioDevice(device_);
  if (clips_.size() <= clipIndex) clips_.resize(clipIndex + 1);
  clips_[clipIndex] = std::move(samples);
  SDL_UnlockAudioDevice(device_);
  return true;
}

bool SdlAudioDevice::startVoice(std::size_t slot, std::uint32_t clipIndex, bool loop, float gain,
                                std::string& error) {
  if (clipIndex >= clips_.size() || clips_[clipIndex].empty()) {
    error = "the clip is not loaded";
    return false;
  }
  SDL_LockAudioDevice(device_);
  // Replaces whatever the slot was playing and starts from the first sample; slot must be below
  // kMaxVoices.
  playing_[slot] = Playing{clipIndex, 0, loop, gain, false};
  SDL_UnlockAudioDevice(device_);
  return true;
}

void SdlAudioDevice::haltVoice(std::size_t slot) {
  SDL_LockAudioDevice(device_);
  playing_[slot].finished = true;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::applyGain(std::size_t slot, float gain) {
  SDL_LockAudioDevice(device_);
  playing_[slot].gain = gain;
  SDL_UnlockAudioDevice(device_);
}

// Answers from the slot's flag, not the Voice: a looping voice finishes only through haltVoice(),
// and a slot never started counts as finished.
bool SdlAudioDevice::voiceFinished(std::size_t slot, const Voice&) const {
  return playing_[slot].finished;
}

}  // namespace pk
