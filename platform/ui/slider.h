#pragma once
// Slider: a value between min and max that the player drags; each change runs the change
// bindings with the new value (bindings without an argument of their own receive it).
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class Slider : public Component {
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<Binding> onValueChanged;

  // Sets the value (clamped); runs the bindings when it changed.
  void SetValue(float v);
  // Sets the value without notifying (screens showing a stored value).
  void SetValueWithoutNotify(float v);
  float normalized() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
  }

  static void describe(TypeBuilder<Slider>& t) {
    t.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::SetValue);
  }

 private:
  float clampValue(float v) const;
};

}  // namespace pk
