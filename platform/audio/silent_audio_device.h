#pragma once
// Audio device that opens nothing: headless runs and tests. It keeps the same books as a real
// device, so a non-looping voice ends once update() has advanced the clip's length.
#include "platform/audio/audio_device.h"

namespace pk {

class SilentAudioDevice final : public AudioDevice {
 public:
  SilentAudioDevice() = default;
  std::string backendName() const override { return "silent"; }

 protected:
  bool openClip(std::uint32_t, const std::filesystem::path&, std::string&) override { return true; }
  bool startVoice(std::size_t, std::uint32_t, bool, float, std::string&) override { return true; }
  void haltVoice(std::size_t) override {}
  void applyGain(std::size_t, float) override {}
  bool voiceFinished(std::size_t, const Voice& voice) const override {
    // A microsecond of slack: frame steps arrive as floats and rarely sum to the exact length.
    return !voice.loop && voice.remaining <= 1e-6;
  }
};

}  // namespace pk
