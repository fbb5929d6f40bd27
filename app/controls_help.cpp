/*
 * Builds two fixed texts, the list of controls and the version line, from literals and the build's
 * version constants; nothing is read from the player's own bindings, so the keys shown are fixed
 * text.
 */
#include "app/controls_help.h"

#include "app/build_version.h"

namespace pk {

std::string controlsHelp() {
  // Adjacent literals join into one string, so each line needs its own \n.
  return "Controls:\n"
         "  W A S D or the arrow keys   run\n"
         "  Space                       jump (on the range: fire)\n"
         "  C or Ctrl                   duck\n"
         "  E                           action: ladders, ropes, crawls\n"
         "  Esc                         pause; back in the menus (always, beside a\n"
         "                              rebound pause key)\n"
         "  mouse                       the menus' buttons; drag to turn the camera; aim on\n"
         "                              the range\n"
         "  F11                         fullscreen\n"
         "  gamepad                     left stick runs, right stick turns the camera,\n"
         "                              A jumps, Y ducks, X is the action, Start pauses\n"
         "  touch                       the on-screen joystick and buttons\n"
         "Settings > Controls rebinds the keys and sets the mouse look.\n";
}

std::string versionLine() {
  // The leading std::string makes each + a concatenation; two bare char pointers cannot be added.
  return std::string("parkour ") + kBuildVersion + " (commit " + kBuildCommit + ")";
}

}  // namespace pk
