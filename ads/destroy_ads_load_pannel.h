#pragma once
// A loading panel shown around an ad point: it removes its object 0.3 s after it is enabled.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class DestroyAdsLoadPannel : public pk::Component {
 public:
  static constexpr float kSeconds = 0.3f;
  void onEnable() override;
  void RemovePanel();
  static void describe(pk::TypeBuilder<DestroyAdsLoadPannel>& t);
};
