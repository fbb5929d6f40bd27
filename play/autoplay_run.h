#pragma once
// One autoplayed level, as a player's run of it: the character is the one the character screen
// keeps, the level is picked as the level selection picks it (mode and stored level), the level
// scene loads, the story's OK button is tapped, and the AutoplayBot runs the course with the
// player's input until the level ends; an offer the level puts up meanwhile is tapped away with
// its "later" button. The store records the payout and the unlock exactly as after a player's
// run.
//
// `frame` runs one frame of `dt` seconds of unscaled time (the game's own frame, or a test's)
// and returns false to stop the run there (a closed window).
#include <functional>
#include <string>
#include <string_view>

struct AutoplayResult {
  bool finished = false;  // the goal was reached within the level's time
  std::string mode;
  int level = 0;
  float seconds = 0.0f;  // game time from the start button to the end of the level
  float limit = 0.0f;    // the level's LevelTime
  std::string line;      // the one report line, logged as well
  float margin() const { return limit - seconds; }
};

// The modes with courses the bot can play ("forest", "desert", "warehouse"), in table order.
bool isAdventureMode(std::string_view mode);

// `spec` is "MODE:LEVEL" (e.g. "forest:3"). A malformed spec is not finished, with the reason.
// `keyboard` plays on the keys (WASD, Space, C, E) instead of the gamepad.
// `byHand`: no bot; the level is played by whatever input the game reads (a window's keyboard
// driven by a test), and the run ends with the level or its time.
AutoplayResult autoplayLevel(std::string_view spec, const std::function<bool(float)>& frame,
                             float dt = 1.0f / 60.0f, bool keyboard = false, bool byHand = false);
