#pragma once
// A video offer that a screen's code does not make itself: a control of the scene (the level's
// x2 cash and skip-level buttons, for example) carries its reward kind, and pressing it stores
// that kind and asks for a rewarded video. The grant is the reward dispatcher's, as for every
// other offer; the control is told nothing about the outcome.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class RewardedVideoOffer : public pk::Component {
 public:
  int rewardKind = 0;  // set in the scene

  void ShowRewardedVideo();

  static void describe(pk::TypeBuilder<RewardedVideoOffer>& t);
};
