/*
 * Turns the panel's input into engine settings: a quality choice becomes a level and a tick, a
 * slider value goes to the listener and the store. Of the two, just the volume is stored here.
 */
#include "shell/sound/setting_script.h"

#include "platform/app/application.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/store_keys.h"

void SettingScript::onEnable() {
  // Without notifying: showing the stored value is no change of it.
  if (VolumeSlider && pk::Prefs::hasKey(store_keys::kSound.name))
    VolumeSlider->SetValueWithoutNotify(store_keys::read(store_keys::kSound));
}

void SettingScript::SetGameQuality(int no) {
  static constexpr int kLevels[] = {0, 2, 4};
  if (no < 0 || no > 2) {
    pk::Log::warning("SettingScript: no quality choice " + std::to_string(no));
    return;
  }
  // Comes after the range check, so a bad number leaves the old tick standing.
  HideAllChcks();
  if (pk::Object* tick = screen::at(CheckMarks, no)) tick->setActive(true);
  pk::Application::setQualityLevel(kLevels[no]);
}

void SettingScript::HideAllChcks() {
  for (auto& tick : CheckMarks)
    if (tick) tick->setActive(false);
}

void SettingScript::SetSound(float value) {
  pk::Audio::setListenerVolume(value);
  pk::Prefs::setFloat(store_keys::kSound.name, value);
}
