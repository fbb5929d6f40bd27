#pragma once
// Standard error held aside while a sound driver is tried: a system without a sound card has
// its audio library print a screenful of its own errors, while the game says it once, in one
// warning. The game's own log lines written meanwhile are passed on when the capture ends.
#include <string>

namespace pk {

class CapturedStderr {
 public:
  CapturedStderr();
  ~CapturedStderr();
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;

  // Puts standard error back; returns what others wrote meanwhile (the game's lines passed on).
  std::string release();

 private:
  int saved_ = -1;
  int capture_ = -1;
};

}  // namespace pk
