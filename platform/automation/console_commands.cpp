/*
 * Maps each command word to its usage text, minimum word count and handler, and finds the entry
 * for Console::execute().
 */
#include "platform/automation/console_commands.h"

namespace pk {
namespace {

// The minimum lets handlers index words directly: "let" asks for 3, so runLet() can use w[1] and
// still has a query word. "expect" and "until" ask for 1 because their handlers check the form
// themselves.
constexpr ConsoleCommand kCommands[] = {
    {"boot", "boot", 1, runBoot},
    {"restart", "restart", 1, runRestart},
    {"load", "load SCENE", 2, runLoad},
    {"frames", "frames N [DT]", 2, runFrames},
    {"advance", "advance SECONDS", 2, runAdvance},
    {"until", "until QUERY == VALUE [SECONDS]", 1, runUntil},
    {"expect", "expect QUERY == VALUE", 1, runExpect},
    {"echo", "echo TEXT", 1, runEcho},
    {"get", "get QUERY", 2, runGet},
    {"let", "let NAME QUERY", 3, runLet},
    {"set", "set Type.field VALUE", 3, runSet},
    {"call", "call Type.Operation [ARG...]", 2, runCall},
    {"click", "click Type.field", 2, runClick},
    {"press", "press Type.Operation [ARG]", 2, runPress},
    {"autoplay", "autoplay MODE:LEVEL", 2, runAutoplay},
    {"seed", "seed N", 2, runSeed},
    {"place", "place FILE", 2, runPlace},
    {"pref", "pref set KEY TYPE VALUE | pref delete KEY | pref clear", 2, runPref},
    {"input",
     "input key NAME down|up | input touch X Y down|move|up | input mouse X Y [down|up] | "
     "input pad BUTTON down|up | input stick left|right X Y | input focus lost|back",
     3, runInput},
    {"net", "net none|carrier|lan", 2, runNet},
    {"ping", "ping MS [FRAMES] | ping timeout", 2, runPing},
    {"ad", "ad NETWORK FORMAT ready|empty | ad NETWORK result END | ad load|duration SECONDS", 2,
     runAd},
    {"remote", "remote KEY VALUE | remote clear", 2, runRemote},
};

}  // namespace

// Matches the whole name, case included. The pointer stays valid for the program's life, and null
// sends execute() on to the host.
const ConsoleCommand* findCommand(std::string_view name) {
  for (const ConsoleCommand& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace pk
