#pragma once
// The one sound manager of the process: the music source, an effects source and the game's
// clips. Created with the first scene that holds one and kept across loads; later copies remove
// themselves at creation.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/signal.h"

class SoundManager : public pk::Component {
 public:
  pk::Ref<pk::AudioSource> audioSource;
  pk::Ref<pk::AudioSource> MainMenuSound;
  pk::AudioClip failedClip;
  pk::AudioClip pausedClip;
  pk::AudioClip completeClip;
  pk::AudioClip PickUpSound;
  pk::AudioClip JumpSound;
  pk::AudioClip ActionSound;
  pk::AudioClip HurtSound;
  pk::AudioClip PanelSound;
  pk::AudioClip CounterSound;
  pk::AudioClip StepSound;   // a runner's footstep
  pk::AudioClip LandSound;   // a runner's landing after a drop or a jump
  pk::AudioClip ClickSound;  // any button's tap
  static inline pk::Ref<SoundManager> _instance;

  // The live manager; looks in the loaded scenes when none is registered (or it was removed).
  static SoundManager* Instance();
  void PlaySfx(pk::AudioClip adclip);
  void CounterPlay();
  // What the music and the effects sound at now (master, group and own volume together).
  float MusicGain() const { return MainMenuSound ? MainMenuSound->gain() : 0.0f; }
  float EffectsGain() const { return audioSource ? audioSource->gain() : 0.0f; }

  void awake() override;
  void start() override;
  void onDestroy() override;

  static void describe(pk::TypeBuilder<SoundManager>& t);

 private:
  pk::Connection clicks_;
};
