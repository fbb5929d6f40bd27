#include "platform/audio/audio_device.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/core/log.h"
#ifdef __EMSCRIPTEN__
#include "platform/audio/sdl_audio_device.h"
#else
#include "platform/audio/mixer_audio_device.h"
#endif

namespace pk {

#ifdef __EMSCRIPTEN__
// The browser build: SDL's Web Audio output, mixed by the game (no mixer library to load). The
// page resumes the browser's audio on the first tap or key, as browsers allow no sound before.
std::unique_ptr<AudioDevice> createAudioDevice(bool headless) {
  if (!headless) {
    std::string error;
    if (auto device = SdlAudioDevice::open(error)) return device;
    Log::warning("audio: " + error + "; using the silent device");
  }
  return std::make_unique<SilentAudioDevice>();
}
#else

std::unique_ptr<AudioDevice> createAudioDevice(bool headless) {
  if (headless) {
    Log::info("audio: headless, using the silent device");
    return std::make_unique<SilentAudioDevice>();
  }
  std::string error;
  if (auto device = MixerAudioDevice::open("", error)) {
    Log::info("audio: mixer open on driver '" + device->driverName() + "'");
    return device;
  }

  // No usable sound card: keep real timing on SDL's silent driver. Only one warning either way.
  std::string dummyError;
  if (auto device = MixerAudioDevice::open("dummy", dummyError)) {
    Log::warning("audio: " + error + "; playing on the silent 'dummy' driver");
    return device;
  }
  Log::warning("audio: " + error + "; the 'dummy' driver failed too (" + dummyError +
               "); using the silent device");
  return std::make_unique<SilentAudioDevice>();
}
#endif

}  // namespace pk
