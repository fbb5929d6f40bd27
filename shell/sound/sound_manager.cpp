/*
 * Keeps one sound component alive across scene loads and sends one-shot effects through the audio
 * source on its own object. awake decides which copy stays registered and ties button clicks to
 * PlaySfx, while start looks up the source and starts the music, so PlaySfx does nothing while
 * audioSource is empty. Other code reaches the survivor through Instance.
 */
#include "shell/sound/sound_manager.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"

SoundManager* SoundManager::Instance() {
  if (!_instance) {
    // With no current engine there is nothing to search and null comes back, so callers must check
    // the result.
    if (pk::Engine* e = pk::Engine::current()) _instance = e->scenes().findFirst<SoundManager>();
  }
  return _instance.get();
}

void SoundManager::awake() {
  // Instance() may have registered this very component before its awake ran, so only a different
  // registered one makes this a copy.
  if (_instance && _instance.get() != this) {
    // A copy from a later scene: it goes before it starts, so the music is left alone.
    object().setActive(false);
    pk::Engine::current()->destroy(&object());
    return;
  }
  _instance = this;
  pk::Engine::current()->scenes().keepAcrossLoads(object());
  clicks_ = pk::Button::clicked().connect([this](pk::Button&) { PlaySfx(ClickSound); });
}

// The click handler captures this, so the connection must not outlast the component.
void SoundManager::onDestroy() { clicks_.disconnect(); }

void SoundManager::start() {
  audioSource = object().getComponent<pk::AudioSource>();
  // The background music follows the player's music volume; every other source the effects'.
  if (MainMenuSound) MainMenuSound->music = true;
  if (MainMenuSound) MainMenuSound->Play();
}

void SoundManager::PlaySfx(pk::AudioClip adclip) {
  if (audioSource) audioSource->PlayOneShot(std::move(adclip));
}

void SoundManager::CounterPlay() { PlaySfx(CounterSound); }

void SoundManager::describe(pk::TypeBuilder<SoundManager>& t) {
  t.field("audioSource", &SoundManager::audioSource)
      .field("MainMenuSound", &SoundManager::MainMenuSound)
      .field("failedClip", &SoundManager::failedClip)
      .field("pausedClip", &SoundManager::pausedClip)
      .field("completeClip", &SoundManager::completeClip)
      .field("PickUpSound", &SoundManager::PickUpSound)
      .field("JumpSound", &SoundManager::JumpSound)
      .field("ActionSound", &SoundManager::ActionSound)
      .field("HurtSound", &SoundManager::HurtSound)
      .field("PanelSound", &SoundManager::PanelSound)
      .field("CounterSound", &SoundManager::CounterSound)
      .field("StepSound", &SoundManager::StepSound)
      .field("LandSound", &SoundManager::LandSound)
      .field("ClickSound", &SoundManager::ClickSound)
      .staticField("_instance", &SoundManager::_instance)
      .op("Instance", &SoundManager::Instance)
      .op("PlaySfx", &SoundManager::PlaySfx)
      .op("CounterPlay", &SoundManager::CounterPlay)
      .op("MusicGain", &SoundManager::MusicGain)
      .op("EffectsGain", &SoundManager::EffectsGain);
}
