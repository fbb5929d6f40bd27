#pragma once
// What a watched rewarded video grants when its request's own completion (rewarded_request.h)
// does not apply: a late reward, a kind a scene's control asked for, a screen gone. The reward
// dispatcher then tells RewardDue on the current engine (events.h); the module that owns the
// kind grants it. An owner connects one grant per kind with grantReward(), from its
// registration function's engine setup:
//   onScreen   — the grant on the owning screen; returns false when that screen is not open;
//   screenGone — the grant's store and cash steps alone, when the screen is not open: with
//                GoneSteps::IfRequested only when some screen asked for the kind in this run,
//                with GoneSteps::Always in every case.
// The dispatcher tells RewardGranted (shell/common/game_events.h) after the grant.
#include <functional>
#include <utility>

#include "platform/adsdk/reward_kind.h"
#include "platform/core/events.h"

namespace pk {

struct RewardDue {
  RewardKind kind = RewardKind::None;
  bool requested = false;         // a screen asked for this kind in this run
  bool* screenPresent = nullptr;  // set by the grant that ran on its open screen
};

enum class GoneSteps { IfRequested, Always };

inline Connection grantReward(Events& events, RewardKind kind, std::function<bool()> onScreen,
                              std::function<void()> screenGone = {},
                              GoneSteps when = GoneSteps::IfRequested) {
  return events.listen<RewardDue>([kind, onScreen = std::move(onScreen),
                                   screenGone = std::move(screenGone), when](const RewardDue& e) {
    if (e.kind != kind) return;
    if (onScreen && onScreen()) {
      if (e.screenPresent) *e.screenPresent = true;
      return;
    }
    if (screenGone && (when == GoneSteps::Always || e.requested)) screenGone();
  });
}

}  // namespace pk
