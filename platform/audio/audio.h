#pragma once
// The audio service as game code reaches it: the device the launcher installed, and the clip
// library (every clip by name, from clips.json beside the generated sounds). Clips load on first
// use. With no device installed nothing plays and nothing fails.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"

namespace pk {

class Audio {
 public:
  static void install(AudioDevice* device) { state().device = device; }
  static AudioDevice* device() { return state().device; }

  // Reads `dir`/clips.json ({"clips": [{"name", "file", "seconds"}]}); false (error logged) when
  // it is missing or malformed.
  static bool loadLibrary(const std::filesystem::path& dir);
  static bool hasLibrary() { return !state().files.empty(); }
  static bool hasClip(std::string_view name);
  // The loaded clip, or an invalid id (error logged once per name) when it cannot be had.
  static ClipId clip(std::string_view name);

  // The listener's volume (the device's master volume), 1 when there is no device.
  static float listenerVolume();
  static void setListenerVolume(float volume);
  // The player's music and effects volumes (1 when there is no device).
  static float groupVolume(AudioGroup group);
  static void setGroupVolume(AudioGroup group, float volume);

 private:
  struct State {
    AudioDevice* device = nullptr;
    std::map<std::string, std::filesystem::path, std::less<>> files;
    std::map<std::string, ClipId, std::less<>> loaded;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace pk
