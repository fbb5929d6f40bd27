#pragma once
// The reward dispatcher: the kind of the video last requested, and the grant a watched video
// calls by that kind (the owning screen's grant operation, through its live instance).
#include "platform/core/registry.h"

class Data_GP {
 public:
  static inline int AdType = 0;
  // Kinds requested in this run, one bit each: a reward whose screen has gone still applies its
  // store and cash steps, but only for a kind some screen asked for.
  static inline int requestedKinds = 0;

  static void RewardedAdWatched();
  static void noteRequested(int kind);

  static void describe(pk::TypeBuilder<Data_GP>& t);
};
