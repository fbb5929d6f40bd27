/*
 * The two setters share one clamp; only SetValue compares with the stored value and runs the
 * bindings, so setting the same value again notifies nobody.
 */
#include "platform/ui/slider.h"

#include <cmath>

namespace pk {

float Slider::clampValue(float v) const {
  if (v < minValue) v = minValue;
  if (v > maxValue) v = maxValue;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = clampValue(v);
  if (v == value) return;
  value = v;
  const Value arg(value);
  invokeAll(onValueChanged, &arg);
}

void Slider::SetValueWithoutNotify(float v) { value = clampValue(v); }

}  // namespace pk
