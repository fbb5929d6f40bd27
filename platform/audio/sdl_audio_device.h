#pragma once
// Audio device on SDL's own audio callback, with a small mixer of its own: each clip decoded once
// to the output format (stereo float), each voice a position into its clip and a gain. It needs
// no mixer library, so it serves the browser build, where nothing can be loaded at run time and
// SDL plays through the page's Web Audio. Only one can be open at a time.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace pk {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens SDL audio; returns null and sets `error` when no device can be opened.
  static std::unique_ptr<SdlAudioDevice> open(std::string& error);
  ~SdlAudioDevice() override;

  std::string backendName() const override { return "sdl:" + driver_; }

  // Mixes `frames` stereo frames into `out` (the audio callback's work).
  void mix(float* out, int frames);

 protected:
  bool openClip(std::uint32_t clipIndex, const std::filesystem::path& wav,
                std::string& error) override;
  bool startVoice(std::size_t slot, std::uint32_t clipIndex, bool loop, float gain,
                  std::string& error) override;
  void haltVoice(std::size_t slot) override;
  void applyGain(std::size_t slot, float gain) override;
  bool voiceFinished(std::size_t slot, const Voice& voice) const override;

 private:
  struct Playing {
    std::uint32_t clip = 0;  // index into clips_ (interleaved stereo)
    std::size_t at = 0;      // next sample index
    bool loop = false;
    float gain = 0.0f;
    bool finished = true;
  };
  SdlAudioDevice(std::uint32_t device, int rate, std::string driver)
      : device_(device), rate_(rate), driver_(std::move(driver)) {}

  std::uint32_t device_;
  int rate_;
  std::string driver_;
  std::vector<std::vector<float>> clips_;
  std::array<Playing, kMaxVoices> playing_{};
};

}  // namespace pk
