#pragma once
// Animator: which state each layer of a figure is in and how far through it. Headless: it only
// keeps the clock of each layer; a renderer may pose figures from it later.
#include <string>
#include <string_view>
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

struct AnimatorBool {
  std::string name;
  bool value = false;

  static void describe(StructBuilder<AnimatorBool>& b) {
    b.field("name", &AnimatorBool::name).field("value", &AnimatorBool::value);
  }
};

struct AnimatorFloat {
  std::string name;
  float value = 0.0f;

  static void describe(StructBuilder<AnimatorFloat>& b) {
    b.field("name", &AnimatorFloat::name).field("value", &AnimatorFloat::value);
  }
};

class Animator : public Component {
 public:
  std::vector<AnimatorLayer> layers{AnimatorLayer{"Idle", 0.0f, 0}};
  float stateLength = 1.0f;  // seconds one pass of a state lasts
  float speed = 1.0f;
  bool loop = true;  // wrap at the end (idle poses) or hold the last pose
  // Named bool parameters that game code sets and a pose reads ("flyaway", "monkeyMove").
  std::vector<AnimatorBool> bools;
  std::vector<AnimatorFloat> floats;  // "Speed": the runner's stick magnitude, 0..1

  void update() override;

  // Enters `state` on `layer` at `normalizedTime` (0: its beginning). A layer beyond the list
  // is logged and ignored.
  void Play(std::string state, int layer, float normalizedTime);
  std::string GetCurrentState(int layer) const;
  float GetNormalizedTime(int layer) const;
  // A parameter not set before reads false; setting one adds it.
  void SetBool(std::string name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string name, float value);
  float GetFloat(std::string_view name) const;

  // Parameters resolved once, for code that sets or reads them every frame: the id stays valid
  // for the animator's life (a parameter is never removed), and resolving adds a missing one.
  int floatId(std::string_view name);
  int boolId(std::string_view name);
  void setFloat(int id, float value) { floats[static_cast<std::size_t>(id)].value = value; }
  float getFloat(int id) const { return floats[static_cast<std::size_t>(id)].value; }
  void setBool(int id, bool value) { bools[static_cast<std::size_t>(id)].value = value; }
  bool getBool(int id) const { return bools[static_cast<std::size_t>(id)].value; }

  static void describe(TypeBuilder<Animator>& t);
};

}  // namespace pk
