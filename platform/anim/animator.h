#pragma once
// Animator: which state each layer of a figure is in and how far through it. Headless: it only
// keeps the clock of each layer; a renderer may pose figures from it later.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

struct AnimatorLayer {
  std::string state;         // current state name ("" when the layer is idle)
  float normalizedTime = 0;  // 0 at the start of the state, 1 at its end
  int plays = 0;             // times Play() (re)started this layer

  static void describe(StructBuilder<AnimatorLayer>& b) {
    b.field("state", &AnimatorLayer::state)
        .field("normalizedTime", &AnimatorLayer::normalizedTime)
        .field("plays", &AnimatorLayer::plays);
  }
};

class Animator : public Component {
 public:
  std::vector<AnimatorLayer> layers{AnimatorLayer{"Idle", 0.0f, 0}};
  float stateLength = 1.0f;  // seconds one pass of a state lasts
  float speed = 1.0f;
  bool loop = true;  // wrap at the end (idle poses) or hold the last pose

  void update() override;

  // Enters `state` on `layer` at `normalizedTime` (0: its beginning). A layer beyond the list
  // is logged and ignored.
  void Play(std::string state, int layer, float normalizedTime);
  std::string GetCurrentState(int layer) const;
  float GetNormalizedTime(int layer) const;

  static void describe(TypeBuilder<Animator>& t);
};

}  // namespace pk
