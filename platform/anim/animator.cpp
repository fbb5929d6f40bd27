/*
 * Moves a normalized clock for each layer and stores named bool and float parameters. Play() puts
 * a layer into a state, and update() advances the layers that have one, with stateLength and speed
 * shared by them all. Parameters sit in two lists searched by name; floatId() and boolId() return
 * a list position, which holds because this code only appends to the lists.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pk {

void Animator::update() {
  // Guards the division below; with a zero or negative length the clocks stand still.
  if (stateLength <= 0.0f) return;
  // The share of a state passed this frame: a deltaTime of 0.02 at speed 2 with a stateLength of
  // 0.5 gives 0.08.
  const float step = Time::deltaTime() * speed / stateLength;
  for (AnimatorLayer& l : layers) {
    if (l.state.empty()) continue;
    l.normalizedTime += step;
    // Looping keeps the overshoot, so 0.98 plus a step of 0.08 wraps to 0.06 and no time is lost;
    // otherwise the clock is held at exactly 1.
    if (l.normalizedTime >= 1.0f)
      l.normalizedTime = loop ? std::fmod(l.normalizedTime, 1.0f) : 1.0f;
  }
}

void Animator::Play(std::string state, int layer, float normalizedTime) {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) {
    Log::warning("Animator: no layer " + std::to_string(layer) + " on \"" + object().name() +
                 "\" (it has " + std::to_string(layers.size()) + ")");
    return;
  }
  AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
  l.state = std::move(state);
  l.normalizedTime = normalizedTime;
  // Counts a restart of the same state too, which comparing state names would miss.
  ++l.plays;
}

std::string Animator::GetCurrentState(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return {};
  return layers[static_cast<std::size_t>(layer)].state;
}

float Animator::GetNormalizedTime(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return 0.0f;
  return layers[static_cast<std::size_t>(layer)].normalizedTime;
}

void Animator::SetBool(std::string name, bool value) {
  for (AnimatorBool& b : bools)
    if (b.name == name) {
      b.value = value;
      return;
    }
  bools.push_back(AnimatorBool{std::move(name), value});
}

bool Animator::GetBool(std::string_view name) const {
  for (const AnimatorBool& b : bools)
    if (b.name == name) return b.value;
  return false;
}

void Animator::SetFloat(std::string name, float value) {
  for (AnimatorFloat& f : floats)
    if (f.name == name) {
      f.value = value;
      return;
    }
  floats.push_back(AnimatorFloat{std::move(name), value});
}

float Animator::GetFloat(std::string_view name) const {
  for (const AnimatorFloat& f : floats)
    if (f.name == name) return f.value;
  return 0.0f;
}

int Animator::floatId(std::string_view name) {
  for (std::size_t i = 0; i < floats.size(); ++i)
    if (floats[i].name == name) return static_cast<int>(i);
  // A missing name starts at 0, which is also what GetFloat() returns for an unknown one, so
  // resolving an id early changes no reading.
  floats.push_back(AnimatorFloat{std::string(name), 0.0f});
  return static_cast<int>(floats.size() - 1);
}

int Animator::boolId(std::string_view name) {
  for (std::size_t i = 0; i < bools.size(); ++i)
    if (bools[i].name == name) return static_cast<int>(i);
  bools.push_back(AnimatorBool{std::string(name), false});
  return static_cast<int>(bools.size() - 1);
}

// Only access by name is registered; ids are positions in one animator's own lists.
void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("layers", &Animator::layers)
      .field("stateLength", &Animator::stateLength)
      .field("speed", &Animator::speed)
      .field("loop", &Animator::loop)
      .field("bools", &Animator::bools)
      .field("floats", &Animator::floats)
      .op("Play", &Animator::Play)
      .op("GetCurrentState", &Animator::GetCurrentState)
      .op("GetNormalizedTime", &Animator::GetNormalizedTime)
      .op("SetBool", &Animator::SetBool)
      .op("GetBool", &Animator::GetBool)
      .op("SetFloat", &Animator::SetFloat)
      .op("GetFloat", &Animator::GetFloat);
}

}  // namespace pk
