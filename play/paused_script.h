#pragma once
// The pause panel's tick marks: one per control choice, the stored "Controls" choice ticked
// when the panel first shows. Nothing stores a new choice.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class PausedScript : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>> Ticks;

  void start() override;
  void ActiveTick(int no);

  static void describe(pk::TypeBuilder<PausedScript>& t) {
    t.field("Ticks", &PausedScript::Ticks).op("ActiveTick", &PausedScript::ActiveTick);
  }
};
