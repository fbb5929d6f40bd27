#pragma once
// The game's own engine events (platform/core/events.h): what the level, the rewards and the
// screens tell whoever listens (the advertising, the records, the console). Listen with
//   engine.events().listen<pk::LevelEnded>([](const pk::LevelEnded& e) { ... });
// from a registration function's Registry::addEngineSetup, or from a component that keeps the
// returned ScopedConnection. Each event is emitted at once, on the level's stack; texts in an
// event (string_view) are valid during the call only.
#include <string_view>

#include "platform/adsdk/reward_kind.h"

namespace pk {

// The level screen was enabled / disabled (the banner's steps).
struct LevelShown {};
struct LevelLeft {};

// The runner may go: the START button was pressed after the story (GamePlayScript.GameStartFun).
struct LevelStarted {
  std::string_view mode;  // the mode's name, e.g. "forest"
  int level = 0;          // 1..10
  float countdown = 0;    // seconds on the clock at the start
};

// The level is over, once per level run: reached the end (passed) or failed (time up, the
// runner dead). On a pass it comes after the payout was written (cashPaid is what it paid).
struct LevelEnded {
  std::string_view mode;
  int level = 0;
  bool passed = false;
  int points = 0;           // the points collected on the way
  int cashPaid = 0;         // level reward + points on a pass; 0 on a failure
  float secondsPlayed = 0;  // game time from LevelStarted to the end (pauses not counted)
  float timeLeft = 0;       // seconds left on the clock (0 or less when time ran out)
};

// A watched rewarded video was granted under `kind` (after the grant's steps ran).
struct RewardGranted {
  RewardKind kind = RewardKind::None;
  bool screenPresent = false;  // the screen that owns the kind was open and took the grant
};

}  // namespace pk
