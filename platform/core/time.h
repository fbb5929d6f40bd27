#pragma once
// Game time. Everything that counts "game time" uses the scaled clock and stands still while
// the time scale is 0; unscaled values follow the real (or scripted) frame step. Each engine
// keeps its own clock (engine_context.h); these read the one of the engine being run.
#include <cstdint>

namespace pk {

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  std::uint64_t frameCount = 0;
  double fixedAccumulator = 0.0;
};

class Time {
 public:
  static double time() { return state().time; }           // game time since launch
  static float deltaTime() { return state().deltaTime; }  // game-time step (fixed step in physics)
  static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
  static double unscaledTime() { return state().unscaledTime; }
  static float timeScale() { return state().timeScale; }
  static void setTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
  static float fixedDeltaTime() { return kFixedStep; }
  static std::uint64_t frameCount() { return state().frameCount; }

  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxStepsTime = 0.34f;  // fixed steps per frame are capped to this

  // Engine side.
  using State = TimeState;
  static State& state() { return *s_; }
  static void reset() { state() = State{}; }

 private:
  friend class EngineContext;
  // The spare context's clock (no engine), there from the start so that s_ is never null: a
  // clock read per component per frame costs one load more than a plain static, no test.
  static inline State spare_{};
  static inline State* s_ = &spare_;  // the active context's clock
};

}  // namespace pk
