/*
 * Maps progress to eased progress through one switch, and converts curves to and from their names.
 * applyEase settles progress at or beyond either end before the switch, so a formula need not land
 * exactly on 0 or 1. Both name lookups search the same table.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace pk {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabola pieces that meet at 1: the first reaches 7.5625 * (1 / 2.75)^2 = 1 at t = 1 /
// 2.75, and the later ones dip to 0.75, 0.9375 and 0.984375. Each subtraction measures t from the
// middle of its dip.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

struct Named {
  Ease ease;
  const char* name;
};
// A curve missing here cannot be found by name, and easeName reports it as "linear".
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::OutBounce, "easeOutBounce"},
};

}  // namespace

float applyEase(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InExpo:
      return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
      // The pure curve stops at 1 - 2^-10; stretched so that it lands exactly on 1.
      return (1.0f - std::exp2(-10.0f * t)) * (1024.0f / 1023.0f);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    // At t = 0, u is -1 and the terms cancel to 0; the curve peaks near 1.1 at t of about 0.58,
    // then falls back to 1.
    case Ease::OutBack: {
      constexpr float c = 1.70158f;
      const float u = t - 1.0f;
      return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    }
    // The 0.75 shift makes the sine -1 at t = 0, so the curve starts at 0; at t = 1 the formula
    // alone would end about 0.0005 above 1.
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::OutBounce:
      return outBounce(t);
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (name == n.name) return n.ease;
  return std::nullopt;
}

const char* easeName(Ease ease) {
  for (const Named& n : kNames)
    if (n.ease == ease) return n.name;
  return "linear";
}

}  // namespace pk
