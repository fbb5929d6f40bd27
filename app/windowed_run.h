#pragma once
// The windowed game: an SDL window with the OpenGL renderer, the real clock paced to a steady
// frame rate, mouse, keyboard and gamepad input. Also renders screenshots (offscreen or under a
// virtual display): after some game time, or after an automation script.
#include <optional>
#include <string>

#include "app/game.h"

namespace pk {

struct WindowedOptions {
  int fps = 60;
  std::string screenshot;  // a PNG to write, then exit
  float after = 2.0f;      // game seconds before the screenshot
  std::string script;      // run this script first (drawn in the window unless a screenshot)
  std::string autoplay;    // MODE:LEVEL: the bot plays it on screen (a screenshot at `after`)
  std::string keys;        // with autoplay: no bot, these keyboard cues play it (KeyboardPlayer)
  std::string replay;      // MODE:LEVEL: its stored best run is watched on screen
  int maxFrames = 0;       // stop after this many frames (0: play until quit)
  int width = 1280, height = 720;  // the window's size
};

// The exit code; nullopt when no window could be opened (the caller may run headless instead).
std::optional<int> runWindowed(Game& game, const WindowedOptions& options);

}  // namespace pk
