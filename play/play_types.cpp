/*
 * Enters the component types of level play in the registry and ties ad rewards to the running
 * level. Registration comes first; the event wiring waits in a setup callback that is handed the
 * engine and its event hub. From then on a granted reward arrives through those events, and
 * onLevel passes it to a method of the current GamePlayScript and reports whether there was one.
 */
#include "play/play_types.h"

#include "platform/adsdk/reward_grants.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweener.h"
#include "play/active_on_game_start.h"
#include "play/control_layout.h"
#include "play/course_medals.h"
#include "play/course_route.h"
#include "play/course_zone.h"
#include "play/exit_crouch.h"
#include "play/failure_reason.h"
#include "play/game_play_script.h"
#include "play/ghost_runner.h"
#include "play/health_bar.h"
#include "play/level_briefs.h"
#include "play/level_records.h"
#include "play/level_script.h"
#include "play/objective_panel_script.h"
#include "play/paused_script.h"
#include "play/pauses_play.h"
#include "play/pistol.h"
#include "play/play_text.h"
#include "play/player_script.h"
#include "play/position_and_rotation.h"
#include "play/range_aim.h"
#include "play/record_panel.h"
#include "play/runner_hooks.h"
#include "play/runner_sounds.h"
#include "play/score_script.h"
#include "play/shooting_handler.h"
#include "shell/progress/store_keys.h"

namespace pk {
namespace {

// The level's rewards act on the open level; the unlock alone is kept once the level has gone
// (when asked for in this run): the others belong to the level that is gone.
template <void (GamePlayScript::*grant)()>
bool onLevel() {
  // The instance is looked up at grant time, so a reward reaches whichever level is open then, and
  // false means that none was.
  GamePlayScript* level = GamePlayScript::instance.get();
  if (level) (level->*grant)();
  return level != nullptr;
}

void connectLevelGrants(Events& events) {
  // The second callable writes the unlock straight to the store as status 1 for character 1, so it
  // needs no level object.
  grantReward(events, RewardKind::UnlockLady, onLevel<&GamePlayScript::UnlockLadyReward>,
              [] { Prefs::setInt(store_keys::characterStatus(1), 1); });
  grantReward(events, RewardKind::DoubleLevelCash, onLevel<&GamePlayScript::DoubleCashReward>);
  grantReward(events, RewardKind::SkipLevel, onLevel<&GamePlayScript::SkipLevelOnVideo>);
  grantReward(events, RewardKind::LevelHealth, onLevel<&GamePlayScript::UpdateHealthOnVideo>);
  grantReward(events, RewardKind::LevelTime, onLevel<&GamePlayScript::AddTimeOnVideo>);
}

}  // namespace

void registerPlayTypes(Registry& r) {
  // The tween types come along here, so a caller of registerPlayTypes gets both sets with one
  // call.
  registerTweenTypes(r);
  r.add<LevelBriefs>("LevelBriefs");
  r.add<GamePlayScript>("GamePlayScript");
  r.add<PausedScript>("PausedScript");
  r.add<ControlLayout>("ControlLayout");
  r.add<PausesPlay>("PausesPlay");
  r.add<PlayText>("PlayText");
  r.add<ObjectivePanelScript>("ObjectivePanelScript");
  r.add<LevelScript>("LevelScript");
  r.add<ScoreScript>("ScoreScript");
  r.add<Pistol>("Pistol");
  r.add<shootingHandler>("shootingHandler");
  r.add<RangeAim>("RangeAim");
  r.add<ActiveOnGameStart>("ActiveOnGameStart");
  r.add<PlayerScript>("PlayerScript");
  r.add<RunnerSounds>("RunnerSounds");
  r.add<PositionAndRotation>("PositionAndRotation");
  r.add<ExitCrouch>("ExitCrouch");
  // Event connections need an engine, which this function does not have, so they are left as a
  // setup step under the name "level".
  r.addEngineSetup("level", [](Engine& engine) {
    runner_hooks::connect(engine.events());
    connectLevelGrants(engine.events());
  });
  r.add<CourseZone>("CourseZone");
  r.add<CourseRoute>("CourseRoute");
  r.add<FailureReason>("FailureReason");
  r.add<HealthBar>("HealthBar");
  r.add<CourseMedals>("CourseMedals");
  r.add<LevelRecords>("LevelRecords");
  r.add<GhostRunner>("GhostRunner");
  r.add<RecordPanel>("RecordPanel");
}

}  // namespace pk
