#pragma once
// SceneLink: a scene that a button (or anything else) can load by name, for screens whose way
// out is plain data rather than game code.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class SceneLink : public Component {
 public:
  std::string sceneName;
  void Load();

  static void describe(TypeBuilder<SceneLink>& t) {
    t.field("sceneName", &SceneLink::sceneName).op("Load", &SceneLink::Load);
  }
};

}  // namespace pk
