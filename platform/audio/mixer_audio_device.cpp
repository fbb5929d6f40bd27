#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/log.h"

namespace pk {
namespace {

bool g_open = false;  // the mixer is a process-wide singleton

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

int mixVolume(float gain) { return int(std::lround(gain * float(MIX_MAX_VOLUME))); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(const std::string& driver,
                                                         std::string& error) {
  if (g_open) {
    error = "the mixer is already open";
    return nullptr;
  }
  // The override priority beats SDL_AUDIODRIVER from the environment; reset right after so a
  // later open makes its own choice again.
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int initRc = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initRc != 0) {
    error = std::string("audio init failed: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    error = std::string("opening the audio device failed: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(int(kMaxVoices));
  const char* current = SDL_GetCurrentAudioDriver();
  g_open = true;
  auto device = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(current ? current : "?"));
  Log::info("audio: mixer open on driver '" + device->driver_ + "'");
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

bool MixerAudioDevice::openClip(std::uint32_t clipIndex, const std::filesystem::path& wav,
                                std::string& error) {
  Mix_Chunk* chunk = Mix_LoadWAV(wav.string().c_str());
  if (!chunk) {
    error = std::string("decoding failed: ") + Mix_GetError();
    return false;
  }
  if (chunks_.size() <= clipIndex) chunks_.resize(clipIndex + 1, nullptr);
  chunks_[clipIndex] = chunk;
  return true;
}

bool MixerAudioDevice::startVoice(std::size_t slot, std::uint32_t clipIndex, bool loop, float gain,
                                  std::string& error) {
  const int channel = int(slot);
  Mix_Volume(channel, mixVolume(gain));
  if (Mix_PlayChannel(channel, chunks_[clipIndex], loop ? -1 : 0) < 0) {
    error = Mix_GetError();
    return false;
  }
  return true;
}

void MixerAudioDevice::haltVoice(std::size_t slot) { Mix_HaltChannel(int(slot)); }

void MixerAudioDevice::applyGain(std::size_t slot, float gain) { Mix_Volume(int(slot), mixVolume(gain)); }

bool MixerAudioDevice::voiceFinished(std::size_t slot, const Voice&) const {
  return Mix_Playing(int(slot)) == 0;
}

}  // namespace pk
