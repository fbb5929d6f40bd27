#pragma once
// The engine's audio service. The game loads WAV clips once (cached by path) and plays them on
// voices; a voice is a clip playing once or looping at its own volume, and everything heard is
// scaled by the master (listener) volume and by its group's volume (music or effects), which the
// player sets apart.
//
// Two backends behave alike: the silent device opens nothing and only keeps the books (headless
// runs and tests), the mixer device plays through the sound card. All calls are made on the main
// thread. Bad input never throws: a bad file logs an error and yields an invalid clip, and calls
// with invalid or stale ids do nothing (queries answer false / 0).
//
// Timing: the engine calls update(seconds) once per frame with the unscaled frame time. On the
// silent device a non-looping voice ends once the advanced time reaches the clip's length; on the
// mixer device voices end when the sound card has played them out (noticed at the next query).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pk {

// A loaded clip. 0 is never a valid clip.
struct ClipId {
  std::uint32_t value = 0;
  bool valid() const { return value != 0; }
  friend bool operator==(ClipId, ClipId) = default;
};

// A started voice. Its slot may be reused by a later voice; the generation tells them apart, so
// an old id of an ended voice stays "not playing" for good.
struct VoiceId {
  std::uint32_t slot = 0;  // 1-based; 0 = none
  std::uint32_t generation = 0;
  bool valid() const { return slot != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

// Which of the player's two volumes a voice follows.
enum class AudioGroup : std::uint8_t { Effects, Music };
inline constexpr std::size_t kAudioGroupCount = 2;

class AudioDevice {
 public:
  // At most this many voices sound at once; playing more logs a warning and is skipped.
  static constexpr std::size_t kMaxVoices = 32;

  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // "silent" or "mixer:<driver>".
  virtual std::string backendName() const = 0;

  // Loads a WAV file, or returns the clip already loaded from the same path. A missing or bad
  // file logs an error and returns an invalid id (and is tried again on the next call).
  ClipId loadClip(const std::filesystem::path& wav);
  // Length in seconds; 0 for an invalid id.
  float clipLength(ClipId clip) const;

  // Starts the clip from its beginning on a new voice. volume is clamped to 0..1. Returns an
  // invalid id when the clip is invalid or every voice is busy.
  VoiceId play(ClipId clip, bool loop, float volume, AudioGroup group = AudioGroup::Effects);
  // Plays the clip once on top of whatever is playing; nothing to stop it by.
  void playOneShot(ClipId clip, float volume, AudioGroup group = AudioGroup::Effects);
  void stop(VoiceId voice);
  void stopAll();
  bool isPlaying(VoiceId voice) const;
  // Changes a playing voice's own volume (clamped to 0..1).
  void setVoiceVolume(VoiceId voice, float volume);
  // The gain the voice sounds at now: its volume times its group's and the master volume; 0 if
  // not playing.
  float voiceGain(VoiceId voice) const;

  // Listener volume, clamped to 0..1; applies at once to the voices already playing.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }
  // A group's volume, clamped to 0..1 (1 until set); applies at once to its voices.
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return groups_[static_cast<std::size_t>(group)]; }

  // Once per frame with the unscaled frame time in seconds (negative counts as 0).
  void update(float seconds);

  // What is playing (one-shots included).
  std::size_t playingCount() const;
  bool isClipPlaying(ClipId clip) const;

 protected:
  struct Voice {
    bool active = false;
    bool loop = false;
    std::uint32_t generation = 0;
    std::uint32_t clipIndex = 0;
    float volume = 1.0f;
    AudioGroup group = AudioGroup::Effects;
    double remaining = 0.0;  // seconds of a non-looping voice still to play, by advanced time
  };

  explicit AudioDevice(float initialMaster = 1.0f);

  // Backend hooks. Slots and clip indices are 0-based.
  // Prepares the clip at `clipIndex` (after the header was checked); false + error on failure.
  virtual bool openClip(std::uint32_t clipIndex, const std::filesystem::path& wav,
                        std::string& error) = 0;
  virtual bool startVoice(std::size_t slot, std::uint32_t clipIndex, bool loop, float gain,
                          std::string& error) = 0;
  virtual void haltVoice(std::size_t slot) = 0;
  virtual void applyGain(std::size_t slot, float gain) = 0;
  // Whether an active voice has finished on its own.
  virtual bool voiceFinished(std::size_t slot, const Voice& voice) const = 0;

 private:
  struct Clip {
    std::filesystem::path path;
    double seconds = 0.0;
  };

  VoiceId start(ClipId clip, bool loop, float volume, AudioGroup group);
  float gainOf(const Voice& v) const {
    return v.volume * master_ * groups_[static_cast<std::size_t>(v.group)];
  }
  const Voice* live(VoiceId voice) const;
  void release(std::size_t slot);

  std::vector<Clip> clips_;
  std::unordered_map<std::string, ClipId> byPath_;
  std::array<Voice, kMaxVoices> voices_{};
  float master_ = 1.0f;
  std::array<float, kAudioGroupCount> groups_{1.0f, 1.0f};
};

// The game's audio device. headless: the silent device. Otherwise the sound card through the
// mixer; when that cannot be opened, the mixer on SDL's silent "dummy" driver, and failing that
// the silent device, with one warning in the log. Never returns null.
std::unique_ptr<AudioDevice> createAudioDevice(bool headless);

}  // namespace pk
