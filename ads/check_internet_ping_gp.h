#pragma once
// The connectivity check: one ping to a fixed public address, answered a few frames later with
// whether the reply came back within `timeOut` seconds of game time and under 120 ms. One
// registered instance serves the run; a request while a check runs is dropped unanswered.
#include <functional>
#include <string>

#include "platform/adsdk/network_ping.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class CheckInternetPing_GP : public pk::Component {
 public:
  using Answer = std::function<void(bool ok, const pk::Ping& ping)>;

  static constexpr const char* kCheckAddress = "8.8.8.8";
  static constexpr int kMaxRoundTripMs = 119;

  static inline pk::Ref<CheckInternetPing_GP> _instance;
  float timeOut = 1.0f;
  float tempTime = 0.0f;
  bool busy = false;

  void awake() override;

  void CheckInternetConnection(Answer action);
  void CheckPing(const std::string& ip, Answer action);
  pk::Routine StartPing(std::string ip, Answer action);
  void PingFinished(const pk::Ping& p, const Answer& action);

  static void describe(pk::TypeBuilder<CheckInternetPing_GP>& t);
};
