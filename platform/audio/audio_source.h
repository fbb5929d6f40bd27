#pragma once
// AudioSource: plays clips from an object: its own clip (music, loops) from the start, or any
// clip once on top ("one shot"). Stops when disabled or removed.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;
  bool music = false;  // follows the player's music volume, else the effects volume
  bool playOnAwake = false;
  int playCount = 0;  // times Play() started the clip (diagnostics: was the music restarted?)
  // The clip of the latest PlayOneShot and how many there were (diagnostics: which effect
  // sounded), counted whether or not an audio device is open.
  AudioClip lastOneShot;
  int oneShotCount = 0;

  void Play();  // restarts from the beginning, even when playing
  void Stop();
  void PlayOneShot(AudioClip oneShot);
  bool isPlaying() const;
  // What it sounds at now (its volume, its group's and the master volume), or would next.
  float gain() const;
  AudioGroup group() const { return music ? AudioGroup::Music : AudioGroup::Effects; }

  void onEnable() override;
  void onDisable() override { Stop(); }
  void onDestroy() override { Stop(); }

  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("music", &AudioSource::music)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("playCount", &AudioSource::playCount)
        .field("lastOneShot", &AudioSource::lastOneShot)
        .field("oneShotCount", &AudioSource::oneShotCount)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("gain", &AudioSource::gain)
        .op("PlayOneShot", &AudioSource::PlayOneShot)
        .op("isPlaying", &AudioSource::isPlaying);
  }

 private:
  VoiceId voice_;
  bool playedOnAwake_ = false;
};

}  // namespace pk
