#pragma once
// One stored best run watched in its level: the level loads as for a run, the player's runner
// stands aside (hidden), the level camera follows the ghost of the best run from the start
// button to the goal, and the clock does not run. `frame` runs one frame of `dt` seconds (the
// game's own frame, or a test's) and returns false to stop there (a closed window).
//
// The result is finished when the ghost reached the run's last place at the run's recorded time
// (within one fixed step and one frame): the stored run replays faithfully to the goal.
#include <functional>
#include <string_view>

#include "play/autoplay_run.h"

AutoplayResult replayLevel(std::string_view spec, const std::function<bool(float)>& frame,
                           float dt = 1.0f / 60.0f);
