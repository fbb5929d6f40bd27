#pragma once
// The command line and the run modes: a scripted headless run (the automation console), a
// headless demo run of a number of frames, or the windowed game.
#include "app/game.h"

namespace pk {

int runGame(int argc, char** argv, const Game::Registration& registerTypes);

}  // namespace pk
