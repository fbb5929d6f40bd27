/*
 * Plays the base class's voices through SDL_mixer, using the slot number as the channel number and
 * the clip index as the position in chunks_. open loads the library, starts SDL audio and then the
 * mixer, and only then creates the device; the destructor undoes this in reverse. The mixer's
 * functions are reached through a table of pointers that loadMixer fills once per process. g_open
 * guards the single mixer and is set only when open succeeds.
 */
#include "platform/audio/mixer_audio_device.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <type_traits>

#include "platform/audio/captured_stderr.h"
#include "platform/core/log.h"
#include "platform/sdl/sdl_library.h"

namespace pk {
namespace {

bool g_open = false;  // the mixer is a process-wide singleton

// The mixer library is loaded when a sound card is wanted, not at program start: its
// dependencies (codecs, synthesisers, sound servers) cost headless runs several milliseconds of
// start-up otherwise.
struct MixerApi {
  const SdlLibrary* sdl;  // the mixer runs on SDL's audio
  int (*OpenAudio)(int, Uint16, int, int);
  void (*CloseAudio)();
  int (*AllocateChannels)(int);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
  void (*FreeChunk)(Mix_Chunk*);
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
  int (*HaltChannel)(int);
  int (*Volume)(int, int);
  int (*Playing)(int);
};

// The first call does the loading and later ones repeat its outcome: a failure is remembered and
// not tried again, and its text is copied to error each time. The library is never unloaded, so
// the pointers stay valid.
const MixerApi* loadMixer(std::string& error) {
  static MixerApi api{};
  static bool tried = false, ok = false;
  static std::string failure;
  if (!tried) {
    tried = true;
    api.sdl = SdlLibrary::open(failure);
    void* lib = api.sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (api.sdl && !lib) {
      failure = std::string("cannot load the mixer library: ") + dlerror();
    } else if (lib) {
      auto sym = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        // Only the first function not found is named; any such failure makes the whole table
        // unusable.
        if (!fn && failure.empty()) failure = std::string("the mixer library lacks ") + name;
      };
      sym(api.OpenAudio, "Mix_OpenAudio");
      sym(api.CloseAudio, "Mix_CloseAudio");
      sym(api.AllocateChannels, "Mix_AllocateChannels");
      sym(api.LoadWAV_RW, "Mix_LoadWAV_RW");
      sym(api.FreeChunk, "Mix_FreeChunk");
      sym(api.PlayChannelTimed, "Mix_PlayChannelTimed");
      sym(api.HaltChannel, "Mix_HaltChannel");
      sym(api.Volume, "Mix_Volume");
      sym(api.Playing, "Mix_Playing");
      ok = failure.empty();
    }
  }
  if (!ok) error = failure;
  return ok ? &api : nullptr;
}

const MixerApi& mix() {
  std::string unused;
  return *loadMixer(unused);  // only called on an open device, which loaded it
}

// One buffer lasts 1024 / 44100 s, about 23 ms, which is the step in which the mixer produces
// sound.
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// Maps 0..1 to the mixer's whole steps of 0..128: a gain of 0.2 gives 25.6, rounded to 26.
int mixVolume(float gain) { return int(std::lround(gain * float(MIX_MAX_VOLUME))); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(const std::string& driver,
                                                         std::string& error) {
  if (g_open) {
    error = "the mixer is already open";
    return nullptr;
  }
  const MixerApi* api = loadMixer(error);
  if (!api) return nullptr;
  // The override priority beats SDL_AUDIODRIVER from the environment; reset right after so a
  // later open makes its own choice again.
  if (!driver.empty())
    api->sdl->SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  // On the failure returns below, the destructor puts standard error back and drops the noise; the
  // reason travels in error instead.
  CapturedStderr driverNoise;  // what a driver prints of its own while it is tried
  const int initRc = api->sdl->InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) api->sdl->ResetHint(SDL_HINT_AUDIODRIVER);
  if (initRc != 0) {
    error = std::string("audio init failed: ") + api->sdl->GetError();
    return nullptr;
  }
  if (api->OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    // The error text is read before QuitSubSystem, which could replace it. The quit balances the
    // InitSubSystem that succeeded above.
    error = std::string("opening the audio device failed: ") + api->sdl->GetError();
    api->sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  driverNoise.release();
  // One channel for each voice slot; the mixer starts with fewer, and slots past its count could
  // not play.
  api->AllocateChannels(int(kMaxVoices));
  const char* current = api->sdl->GetCurrentAudioDriver();
  g_open = true;
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(current ? current : "?"));
}

MixerAudioDevice::~MixerAudioDevice() {
  // Passing -1 halts every channel, so nothing is playing when the chunks are freed.
  mix().HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_)
    if (chunk) mix().FreeChunk(chunk);
  mix().CloseAudio();
  mix().sdl->QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

bool MixerAudioDevice::openClip(std::uint32_t clipIndex, const std::filesystem::path& wav,
                                std::string& error) {
  // The final 1 makes the mixer close the file handle itself, whether or not decoding works.
  Mix_Chunk* chunk = mix().LoadWAV_RW(mix().sdl->RWFromFile(wav.string().c_str(), "rb"), 1);
  if (!chunk) {
    error = std::string("decoding failed: ") + mix().sdl->GetError();
    return false;
  }
  if (chunks_.size() <= clipIndex) chunks_.resize(clipIndex + 1, nullptr);
  chunks_[clipIndex] = chunk;
  return true;
}

bool MixerAudioDevice::startVoice(std::size_t slot, std::uint32_t clipIndex, bool loop, float gain,
                                  std::string& error) {
  const int channel = int(slot);
  // A channel keeps the volume of its previous voice, so the new gain is set before the sound
  // starts.
  mix().Volume(channel, mixVolume(gain));
  // A loop count of -1 repeats until halted and 0 plays once; the last -1 sets no time limit.
  if (mix().PlayChannelTimed(channel, chunks_[clipIndex], loop ? -1 : 0, -1) < 0) {
    error = mix().sdl->GetError();
    return false;
  }
  return true;
}

void MixerAudioDevice::haltVoice(std::size_t slot) { mix().HaltChannel(int(slot)); }

void MixerAudioDevice::applyGain(std::size_t slot, float gain) {
  mix().Volume(int(slot), mixVolume(gain));
}

// Asks the channel and ignores the voice's remaining time, so a voice ends when its playback does,
// not when update has counted down its length.
bool MixerAudioDevice::voiceFinished(std::size_t slot, const Voice&) const {
  return mix().Playing(int(slot)) == 0;
}

}  // namespace pk
