#pragma once
// The reward dispatcher: the kind of the video last requested and what that request carried
// (platform/adsdk/rewarded_request.h). A watched video runs the request's completion when it
// still applies; otherwise it tells RewardDue for the stored kind, granted by the module that
// owns it (platform/adsdk/reward_grants.h). Then it tells RewardGranted.
#include "platform/adsdk/rewarded_request.h"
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
  // Stores `kind` as AdType, with what its request carries for the next reward.
  static void storeRequest(int kind, const pk::RewardCompletion& completion);
  // The grants the advertising owns: the store's rows (6) and the plain cash (7).
  static void connectGrants(pk::Events& events);

  static void describe(pk::TypeBuilder<Data_GP>& t);

 private:
  // The last request's completion and its kind; each reward uses it up or drops it.
  static inline pk::RewardCompletion completion_;
  static inline int completionKind_ = 0;
};
