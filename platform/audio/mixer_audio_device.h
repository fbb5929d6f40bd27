#pragma once
// Audio device on the SDL mixer: one mixer channel per voice slot, clips decoded to the output
// format at load. Only one can be open at a time (the mixer is process-wide).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;

namespace pk {

class MixerAudioDevice final : public AudioDevice {
 public:
  // Opens SDL audio and the mixer. driver: an SDL audio driver name to force (e.g. "dummy"), or
  // empty for SDL's own choice (SDL_AUDIODRIVER, else the system default). Returns null and sets
  // `error` when the device cannot be opened.
  static std::unique_ptr<MixerAudioDevice> open(const std::string& driver, std::string& error);
  ~MixerAudioDevice() override;

  std::string backendName() const override { return "mixer:" + driver_; }
  const std::string& driverName() const { return driver_; }

 protected:
  bool openClip(std::uint32_t clipIndex, const std::filesystem::path& wav,
                std::string& error) override;
  bool startVoice(std::size_t slot, std::uint32_t clipIndex, bool loop, float gain,
                  std::string& error) override;
  void haltVoice(std::size_t slot) override;
  void applyGain(std::size_t slot, float gain) override;
  bool voiceFinished(std::size_t slot, const Voice& voice) const override;

 private:
  explicit MixerAudioDevice(std::string driver) : driver_(std::move(driver)) {}

  std::string driver_;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace pk
