/*
 * Connects clip names to the audio device and lets a component play them. loadLibrary fills a
 * table of names and paths, Audio::clip turns a name into a device clip on first use and remembers
 * the result, and AudioSource passes that id to the device. The tables and the device pointer are
 * one state shared by the whole process, while each AudioSource holds only the id of its latest
 * Play.
 */
#include "platform/audio/audio_source.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace pk {

bool Audio::loadLibrary(const std::filesystem::path& dir) {
  std::ifstream in(dir / "clips.json");
  if (!in) {
    Log::error("audio: no clip library at " + (dir / "clips.json").string());
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") ||
      !doc["clips"].is_array()) {
    Log::error("audio: " + (dir / "clips.json").string() + " is not a clip library");
    return false;
  }
  // Cleared only once the document has proved usable, so a failed reload keeps the old library.
  // Emptying loaded also gives names that failed before another try.
  State& s = state();
  s.files.clear();
  s.loaded.clear();
  for (const auto& c : doc["clips"]) {
    if (!c.is_object() || !c.contains("name") || !c.contains("file") || !c["name"].is_string() ||
        !c["file"].is_string())
      continue;
    const std::string file = c["file"].get<std::string>();
    // Only plain file names directly in dir are taken; other entries are skipped without failing
    // the load.
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) continue;
    s.files[c["name"].get<std::string>()] = dir / file;
  }
  return true;
}

bool Audio::hasClip(std::string_view name) { return state().files.count(name) != 0; }

ClipId Audio::clip(std::string_view name) {
  State& s = state();
  // Nothing is remembered while there is no device, so the name can still load once one is
  // installed.
  if (!s.device || name.empty()) return {};
  if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
  ClipId id;
  if (auto f = s.files.find(name); f != s.files.end())
    id = s.device->loadClip(f->second);
  else
    Log::error("audio: no clip named \"" + std::string(name) + "\"");
  s.loaded.emplace(std::string(name), id);  // remembered either way: one error per name
  return id;
}

float Audio::listenerVolume() { return state().device ? state().device->masterVolume() : 1.0f; }

void Audio::setListenerVolume(float volume) {
  if (state().device) state().device->setMasterVolume(volume);
}

float Audio::groupVolume(AudioGroup group) {
  return state().device ? state().device->groupVolume(group) : 1.0f;
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
  if (state().device) state().device->setGroupVolume(group, volume);
}

float AudioSource::gain() const {
  AudioDevice* d = Audio::device();
  if (!d) return 0.0f;
  // A playing voice keeps the volume it was started with; the volume field counts again at the
  // next start.
  if (voice_.valid() && d->isPlaying(voice_)) return d->voiceGain(voice_);
  // Between sounds: what the next one would sound at.
  const float v = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
  return v * d->masterVolume() * d->groupVolume(group());
}

void AudioSource::Play() {
  AudioDevice* d = Audio::device();
  if (!d) return;
  if (voice_.valid()) d->stop(voice_);
  voice_ = {};
  ClipId id = Audio::clip(clip.name);
  if (id.valid()) voice_ = d->play(id, loop, volume, group());
  ++playCount;
}

void AudioSource::Stop() {
  if (AudioDevice* d = Audio::device(); d && voice_.valid()) d->stop(voice_);
  voice_ = {};
}

// The voice is not kept in voice_, so Stop and disabling leave a one-shot sounding.
void AudioSource::PlayOneShot(AudioClip oneShot) {
  ++oneShotCount;
  lastOneShot = oneShot;
  AudioDevice* d = Audio::device();
  if (!d) return;
  ClipId id = Audio::clip(oneShot.name);
  if (id.valid()) d->playOneShot(id, volume, group());
}

bool AudioSource::isPlaying() const {
  AudioDevice* d = Audio::device();
  return d && voice_.valid() && d->isPlaying(voice_);
}

void AudioSource::onEnable() {
  // The flag is never reset, so enabling the object again does not restart the clip.
  if (playOnAwake && !playedOnAwake_) {
    playedOnAwake_ = true;
    Play();
  }
}

}  // namespace pk
