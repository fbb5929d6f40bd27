/*
 * Fills a registry with the game's component types by calling one registration function per
 * folder. The platform's folders come first, then the shell's, then play, world, promo and ads.
 * Nothing is kept here: whatever the calls add goes into the registry passed in. A new folder of
 * types needs both its include and its call.
 */
#include "app/game_types.h"

#include "ads/ads_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/controller/controller_types.h"
#include "platform/core/core_types.h"
#include "platform/effects/effects_types.h"
#include "platform/graphics/graphics_types.h"
#include "platform/physics/physics_types.h"
#include "platform/rewards/rewards_types.h"
#include "platform/ui/ui_types.h"
#include "play/play_types.h"
#include "promo/promo_types.h"
#include "shell/level/level_types.h"
#include "shell/menu/menu_types.h"
#include "shell/progress/progress_types.h"
#include "shell/selection/selection_types.h"
#include "shell/sound/sound_types.h"
#include "world/world_types.h"

namespace pk {

// Matches Game::Registration, so main can pass it through runGame as a plain function.
void registerGameTypes(Registry& registry) {
  registerCoreTypes(registry);
  registerUiTypes(registry);
  registerGraphicsTypes(registry);
  registerEffectsTypes(registry);
  registerAudioTypes(registry);
  registerAnimTypes(registry);
  registerPhysicsTypes(registry);
  registerControllerTypes(registry);
  registerRewardsTypes(registry);
  registerProgressTypes(registry);
  registerSoundTypes(registry);
  registerMenuTypes(registry);
  registerSelectionTypes(registry);
  registerLevelTypes(registry);
  registerPlayTypes(registry);
  registerWorldTypes(registry);
  registerPromoTypes(registry);
  registerAdsTypes(registry);
}

}  // namespace pk
