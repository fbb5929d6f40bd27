#include "shell/sound/setting_script.h"

#include "platform/app/application.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

void SettingScript::SetGameQuality(int no) {
  static constexpr int kLevels[] = {0, 2, 4};
  if (no < 0 || no > 2) {
    pk::Log::warning("SettingScript: no quality choice " + std::to_string(no));
    return;
  }
  HideAllChcks();
  if (static_cast<std::size_t>(no) < CheckMarks.size() && CheckMarks[static_cast<std::size_t>(no)])
    CheckMarks[static_cast<std::size_t>(no)]->setActive(true);
  pk::Application::setQualityLevel(kLevels[no]);
}

void SettingScript::HideAllChcks() {
  for (auto& tick : CheckMarks)
    if (tick) tick->setActive(false);
}

void SettingScript::SetSound(float value) {
  pk::Audio::setListenerVolume(value);
  pk::Prefs::setFloat("sound", value);
}
