#pragma once
// How a screen asks for a rewarded video without knowing the advertising code: the advertising
// module installs the requester at start; a screen calls request(kind, order). Without an
// installed requester a request logs one line and grants nothing.
#include <functional>

namespace pk {

class RewardedRequest {
 public:
  // KindFirst: store the reward kind, then ask; AskFirst: ask, then store the kind.
  enum class Order { KindFirst, AskFirst };
  using Handler = std::function<void(int kind, Order order)>;

  static void install(Handler h) { handler() = std::move(h); }
  static void request(int kind, Order order = Order::KindFirst);

 private:
  static Handler& handler() {
    static Handler h;
    return h;
  }
};

}  // namespace pk
