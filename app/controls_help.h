#pragma once
// The controls as the command line's --help and the manual page list them.
#include <string>

namespace pk {

// "Controls:" and one line per control, each ending in a newline.
std::string controlsHelp();
// "parkour VERSION (commit COMMIT)".
std::string versionLine();

}  // namespace pk
