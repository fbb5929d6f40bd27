#pragma once
// The second ad network's adapter: start-up and the listener of the network's event texts
// (reward, interstitial and video shown/hidden, failed loads with a bounded reload count).
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class Lovin_GP : public pk::Component {
 public:
  static constexpr int kMaxReloads = 100;

  static inline std::string sdkKey;
  std::string ActiveSceneName;
  int MenuSceneName = 1;
  int count = 0;

  void start() override;
  void onAppLovinEventReceived(const std::string& ev);

  static void describe(pk::TypeBuilder<Lovin_GP>& t);
};
