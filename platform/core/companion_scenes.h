#pragma once
// CompanionScenes: scenes loaded beside the one that holds this component, as part of setting
// it up (a level scene and its shared environment). Each named scene is loaded additively when
// this component wakes, unless it is loaded already; the holder's scene stays the active one.
// A companion that fails to load is logged by the loader and the holder's scene goes on.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class CompanionScenes : public Component {
 public:
  std::vector<std::string> sceneNames;

  void awake() override;

  static void describe(TypeBuilder<CompanionScenes>& t) {
    t.field("sceneNames", &CompanionScenes::sceneNames);
  }
};

}  // namespace pk
