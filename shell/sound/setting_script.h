#pragma once
// The settings panel: three graphics-quality choices with their ticks, and the volume slider.
// Opening the panel puts the slider at the stored volume, so it shows what the player hears.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/slider.h"

class SettingScript : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>> CheckMarks;
  pk::Ref<pk::Slider> VolumeSlider;

  void onEnable() override;

  // Choice 0, 1, 2 selects quality level 0, 2, 4.
  void SetGameQuality(int no);
  void HideAllChcks();
  // The slider's change: listener volume and "sound" take the slider's value.
  void SetSound(float value);

  static void describe(pk::TypeBuilder<SettingScript>& t) {
    t.field("CheckMarks", &SettingScript::CheckMarks)
        .field("VolumeSlider", &SettingScript::VolumeSlider)
        .op("SetGameQuality", &SettingScript::SetGameQuality)
        .op("HideAllChcks", &SettingScript::HideAllChcks)
        .op("SetSound", &SettingScript::SetSound);
  }
};
