#pragma once
// KeyboardPlayer: plays a level on the window's keyboard as a person does, from a list of cues
// written from what the course shows (an edge coming, a low roof, a ladder), not from the bot's
// route: each cue waits until the runner has come that far along the course (its z), then, a
// reaction later, holds, releases or taps a key. The keys go onto the window's own event queue,
// so they travel the game's real input path.
//
// A cue file has one cue a line, `#` comments:
//   Z hold|release|tap KEY [REACTION]    KEY: W A S D Space C E; REACTION seconds (default 0.2)
#include <string>
#include <vector>

#include "platform/input/input_state.h"

namespace pk {

class Window;

class KeyboardPlayer {
 public:
  // False (with the reason) when the file cannot be read or a line is not a cue.
  bool load(const std::string& path, std::string& error);
  // One frame: the runner is at `z` at game time `now`; due keys go onto `window`'s queue.
  void step(Window& window, float z, double now);
  bool done() const { return next_ >= cues_.size() && pending_.empty(); }

 private:
  enum class Act { Hold, Release, Tap };
  struct Cue {
    float z;
    Act act;
    Key key;
    float reaction;
  };
  struct Due {
    double at;
    Act act;
    Key key;
  };
  std::vector<Cue> cues_;
  std::vector<Due> pending_;
  std::vector<Key> releaseNext_;  // taps: up the frame after down
  std::size_t next_ = 0;
};

}  // namespace pk
