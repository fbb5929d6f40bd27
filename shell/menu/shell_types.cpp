/*
 * Registers the shell's components in the process-wide registry, including the daily rewards, the
 * menu and the sound types. Unlike a function that is handed a registry, it fetches the shared
 * instance itself.
 */
#include "shell/menu/shell_types.h"

#include "platform/audio/audio_source.h"
#include "platform/rewards/daily_rewards.h"
#include "shell/menu/app_controller_gp.h"
#include "shell/menu/main_menu_script.h"
#include "shell/menu/scene_switch_gp.h"
#include "shell/sound/audio_play.h"
#include "shell/sound/setting_script.h"
#include "shell/sound/sound_manager.h"

namespace pk {

void registerShellTypes() {
  // Audio types are registered by their own function, ahead of the shell's sound components.
  registerAudioTypes();
  Registry& r = Registry::instance();
  r.add<DailyRewards>("DailyRewards");
  r.add<SceneSwitch_GP>("SceneSwitch_GP");
  r.add<AppController_GP>("AppController_GP");
  r.add<MainMenuScript>("MainMenuScript");
  r.add<SoundManager>("SoundManager");
  r.add<SettingScript>("SettingScript");
  r.add<AudioPlay>("AudioPlay");
}

}  // namespace pk
