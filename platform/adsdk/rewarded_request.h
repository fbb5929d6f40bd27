#pragma once
// How a screen asks for a rewarded video without knowing the advertising code: request(kind,
// order) emits RewardedVideoRequested on the current engine, which the advertising module
// listens to. With no listener (no ad network in this build) a request logs one line and grants
// nothing. What a watched video grants is the kind's (reward_grants.h).
#include "platform/adsdk/reward_kind.h"

namespace pk {

class RewardedRequest {
 public:
  // KindFirst: store the reward kind, then ask; AskFirst: ask, then store the kind.
  enum class Order { KindFirst, AskFirst };

  static void request(RewardKind kind, Order order = Order::KindFirst);
};

// The engine event of a request (events.h).
struct RewardedVideoRequested {
  RewardKind kind;
  RewardedRequest::Order order;
};

}  // namespace pk
