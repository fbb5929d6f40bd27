#pragma once
// How a screen asks for a rewarded video without knowing the advertising code: request(kind,
// order) emits RewardedVideoRequested on the current engine, which the advertising module
// listens to. With no listener (no ad network in this build) a request logs one line and grants
// nothing.
//
// A request may carry what a watched video does for the one that asked: its completion. The
// reward dispatcher runs it for the first reward after the request, if the asker still exists
// and the reward kind stored then is still the request's. Every other reward is granted by its
// kind's registered grant (reward_grants.h): a late second reward, a kind a scene's reward
// control asked for or stored itself, a request that carried nothing, an asker gone.
#include <functional>

#include "platform/adsdk/reward_kind.h"
#include "platform/core/handle.h"
#include "platform/core/ref.h"

namespace pk {

struct RewardCompletion {
  Handle asker;                 // the completion counts only while this still exists
  std::function<void()> grant;  // empty: the request carries none
};

class RewardedRequest {
 public:
  // KindFirst: store the reward kind, then ask; AskFirst: ask, then store the kind. What the
  // request carries is stored with its kind.
  enum class Order { KindFirst, AskFirst };

  static void request(RewardKind kind, Order order = Order::KindFirst,
                      RewardCompletion completion = {});
  // A component's request whose completion is its own operation `grant`.
  template <class T>
  static void request(RewardKind kind, T& asker, void (T::*grant)(),
                      Order order = Order::KindFirst) {
    request(kind, order, RewardCompletion{asker.handle(), [self = Ref<T>(&asker), grant] {
                                            if (T* t = self.get()) (t->*grant)();
                                          }});
  }
};

// The engine event of a request (events.h).
struct RewardedVideoRequested {
  RewardKind kind;
  RewardedRequest::Order order;
  RewardCompletion completion;
};

}  // namespace pk
