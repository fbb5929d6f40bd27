#pragma once
// Easing curves: a progress t in [0, 1] mapped to the share of the way covered. Every curve
// starts at 0 and ends at 1; the "back" and "elastic" ones overshoot in between.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pk {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  OutBack,
  OutElastic,
  OutBounce,
};

float applyEase(Ease ease, float t);
// "linear", "easeOutExpo", "easeInOutQuad", ... (the enum's names with an "ease" prefix);
// nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
const char* easeName(Ease ease);

}  // namespace pk
