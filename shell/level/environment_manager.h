#pragma once
// The environment switch of a level scene: shows the world of the current mode.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class EnvironmentManager : public pk::Component {
 public:
  pk::Ref<pk::Object> ForestEnv;
  pk::Ref<pk::Object> DesertEnv;
  pk::Ref<pk::Object> warehouseEnv;
  std::string modeName;

  void start() override;

  static void describe(pk::TypeBuilder<EnvironmentManager>& t);
};
