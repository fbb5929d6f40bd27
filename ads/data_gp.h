#pragma once
// The reward dispatcher: the kind of the video last requested; a watched video tells RewardDue
// for that kind, granted by the module that owns it (platform/adsdk/reward_grants.h), then
// RewardGranted.
#include "platform/core/events.h"
#include "platform/core/registry.h"

class Data_GP {
 public:
  static inline int AdType = 0;
  // Kinds requested in this run, one bit each: a reward whose screen has gone still applies its
  // store and cash steps, but only for a kind some screen asked for.
  static inline int requestedKinds = 0;

  static void RewardedAdWatched();
  static void noteRequested(int kind);
  // The grants the advertising owns: the store's rows (6) and the plain cash (7).
  static void connectGrants(pk::Events& events);

  static void describe(pk::TypeBuilder<Data_GP>& t);
};
