/*
 * Keeps the books for loaded clips and a fixed table of voice slots, and leaves the sound itself
 * to the backend hooks. play and playOneShot both go through start, which picks a slot; play hands
 * back an id made of that slot and its generation, and later calls check the id with live before
 * they touch the slot. A voice that ends on its own stays marked active until update or start
 * notices and releases it, so the queries ask voiceFinished as well. Slots and clip indices are
 * 0-based inside and one higher in the ids, which leaves 0 for none.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace pk {
namespace {

float clamp01(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // NaN counts as silence
  return v > 1.0f ? 1.0f : v;
}

// weakly_canonical resolves links and dot segments even when the file does not exist, so "./b.wav"
// and "b.wav" share one cache entry.
std::string cacheKey(const std::filesystem::path& wav) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::weakly_canonical(wav, ec);
  if (ec) full = std::filesystem::absolute(wav, ec).lexically_normal();
  return full.string();
}

}  // namespace

AudioDevice::AudioDevice(float initialMaster) : master_(clamp01(initialMaster)) {}

ClipId AudioDevice::loadClip(const std::filesystem::path& wav) {
  const std::string key = cacheKey(wav);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;

  std::string error;
  const std::optional<WavInfo> info = readWavInfo(wav, error);
  const auto index = std::uint32_t(clips_.size());
  // The backend is given the index the clip will have in clips_. On failure nothing is pushed, so
  // the next clip tried gets the same index and both sides stay in step.
  if (!info || !openClip(index, wav, error)) {
    Log::error("audio: cannot load clip '" + wav.string() + "': " + error);
    return {};
  }
  clips_.push_back(Clip{wav, info->seconds()});
  const ClipId id{index + 1};
  byPath_.emplace(key, id);
  return id;
}

float AudioDevice::clipLength(ClipId clip) const {
  if (!clip.valid() || clip.value > clips_.size()) return 0.0f;
  return float(clips_[clip.value - 1].seconds);
}

VoiceId AudioDevice::start(ClipId clip, bool loop, float volume, AudioGroup group) {
  if (!clip.valid() || clip.value > clips_.size()) {
    Log::warning("audio: play called with an invalid clip");
    return {};
  }
  std::size_t slot = kMaxVoices;
  for (std::size_t i = 0; i < kMaxVoices; ++i) {
    // A voice that has ended is halted and freed here, so its slot can be reused without waiting
    // for the next update.
    if (voices_[i].active && voiceFinished(i, voices_[i])) release(i);
    if (!voices_[i].active) {
      slot = i;
      break;
    }
  }
  const Clip& c = clips_[clip.value - 1];
  if (slot == kMaxVoices) {
    Log::warning("audio: all " + std::to_string(kMaxVoices) + " voices busy; '" +
                 c.path.filename().string() + "' skipped");
    return {};
  }
  Voice& v = voices_[slot];
  const float vol = clamp01(volume);
  std::string error;
  // The slot's record is filled in only after the backend has started, so a failure leaves the
  // slot free. With volume 0.5, master 0.8 and group 0.5 the backend gets a gain of 0.2.
  if (!startVoice(slot, clip.value - 1, loop,
                  vol * master_ * groups_[static_cast<std::size_t>(group)], error)) {
    Log::error("audio: cannot play '" + c.path.filename().string() + "': " + error);
    return {};
  }
  v.active = true;
  v.loop = loop;
  v.clipIndex = clip.value - 1;
  v.volume = vol;
  v.group = group;
  v.remaining = c.seconds;
  // From here on the ids of the slot's earlier voices no longer match in live.
  ++v.generation;
  return VoiceId{std::uint32_t(slot + 1), v.generation};
}

VoiceId AudioDevice::play(ClipId clip, bool loop, float volume, AudioGroup group) {
  return start(clip, loop, volume, group);
}

void AudioDevice::playOneShot(ClipId clip, float volume, AudioGroup group) {
  start(clip, false, volume, group);
}

const AudioDevice::Voice* AudioDevice::live(VoiceId voice) const {
  if (!voice.valid() || voice.slot > kMaxVoices) return nullptr;
  const std::size_t slot = voice.slot - 1;
  const Voice& v = voices_[slot];
  if (!v.active || v.generation != voice.generation || voiceFinished(slot, v)) return nullptr;
  return &v;
}

void AudioDevice::release(std::size_t slot) {
  haltVoice(slot);
  voices_[slot].active = false;
}

void AudioDevice::stop(VoiceId voice) {
  if (live(voice)) release(voice.slot - 1);
}

void AudioDevice::stopAll() {
  for (std::size_t i = 0; i < kMaxVoices; ++i)
    if (voices_[i].active) release(i);
}

bool AudioDevice::isPlaying(VoiceId voice) const { return live(voice) != nullptr; }

void AudioDevice::setVoiceVolume(VoiceId voice, float volume) {
  if (!live(voice)) return;
  Voice& v = voices_[voice.slot - 1];
  v.volume = clamp01(volume);
  applyGain(voice.slot - 1, gainOf(v));
}

float AudioDevice::voiceGain(VoiceId voice) const {
  const Voice* v = live(voice);
  return v ? gainOf(*v) : 0.0f;
}

void AudioDevice::setMasterVolume(float volume) {
  master_ = clamp01(volume);
  for (std::size_t i = 0; i < kMaxVoices; ++i)
    if (voices_[i].active) applyGain(i, gainOf(voices_[i]));
}

void AudioDevice::setGroupVolume(AudioGroup group, float volume) {
  groups_[static_cast<std::size_t>(group)] = clamp01(volume);
  for (std::size_t i = 0; i < kMaxVoices; ++i)
    if (voices_[i].active && voices_[i].group == group) applyGain(i, gainOf(voices_[i]));
}

void AudioDevice::update(float seconds) {
  const double dt = seconds > 0.0f ? double(seconds) : 0.0;
  for (std::size_t i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    if (!v.active) continue;
    // Looping voices never run down. For the others the backend decides whether the voice is over,
    // and it may ignore remaining.
    if (!v.loop) v.remaining -= dt;
    if (voiceFinished(i, v)) release(i);
  }
}

std::size_t AudioDevice::playingCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < kMaxVoices; ++i)
    if (voices_[i].active && !voiceFinished(i, voices_[i])) ++n;
  return n;
}

bool AudioDevice::isClipPlaying(ClipId clip) const {
  if (!clip.valid()) return false;
  for (std::size_t i = 0; i < kMaxVoices; ++i) {
    const Voice& v = voices_[i];
    // A slot never used has clipIndex 0, the same as the first clip, so active has to be checked
    // too.
    if (v.active && v.clipIndex == clip.value - 1 && !voiceFinished(i, v)) return true;
  }
  return false;
}

}  // namespace pk
