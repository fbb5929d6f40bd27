/*
 * Adds the four sound components to the registry, each under a name equal to that of its class.
 */
#include "shell/sound/sound_types.h"

#include "shell/sound/audio_play.h"
#include "shell/sound/controls_script.h"
#include "shell/sound/setting_script.h"
#include "shell/sound/sound_manager.h"

namespace pk {

void registerSoundTypes(Registry& r) {
  r.add<SoundManager>("SoundManager");
  r.add<SettingScript>("SettingScript");
  r.add<ControlsScript>("ControlsScript");
  r.add<AudioPlay>("AudioPlay");
}

}  // namespace pk
