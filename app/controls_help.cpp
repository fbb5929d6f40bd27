#include "app/controls_help.h"

#include "app/build_version.h"

namespace pk {

std::string controlsHelp() {
  return "Controls:\n"
         "  W A S D or the arrow keys   run\n"
         "  Space                       jump (on the range: fire)\n"
         "  C or Ctrl                   duck\n"
         "  E                           action: ladders, ropes, crawls\n"
         "  Esc                         pause; back in the menus\n"
         "  mouse                       the menus' buttons; aim on the range\n"
         "  F11                         fullscreen\n"
         "  gamepad                     left stick runs, A jumps, Y ducks, X is the action,\n"
         "                              Start pauses\n"
         "  touch                       the on-screen joystick and buttons\n";
}

std::string versionLine() {
  return std::string("parkour ") + kBuildVersion + " (commit " + kBuildCommit + ")";
}

}  // namespace pk
