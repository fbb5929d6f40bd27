#pragma once
// The command table: one entry per command, its name, its usage and its handler. A new command
// (a platform double, say) is a handler in a file of its own and one entry in the table.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/automation/console_session.h"

namespace pk {

// `words[0]` is the command's name; a handler throws ConsoleError when it cannot run.
using CommandHandler = void (*)(ConsoleSession&, const Words& words);

struct ConsoleCommand {
  std::string_view name;
  std::string_view usage;
  std::size_t minWords;  // fewer words than this: "usage: <usage>"
  CommandHandler run;
};

// The entry of that name, or null.
const ConsoleCommand* findCommand(std::string_view name);

// game_commands.cpp
void runBoot(ConsoleSession& s, const Words& w);
void runRestart(ConsoleSession& s, const Words& w);
void runLoad(ConsoleSession& s, const Words& w);
void runSeed(ConsoleSession& s, const Words& w);
// clock_commands.cpp
void runFrames(ConsoleSession& s, const Words& w);
void runAdvance(ConsoleSession& s, const Words& w);
void runUntil(ConsoleSession& s, const Words& w);
// check_commands.cpp
void runExpect(ConsoleSession& s, const Words& w);
void runGet(ConsoleSession& s, const Words& w);
void runLet(ConsoleSession& s, const Words& w);
void runEcho(ConsoleSession& s, const Words& w);
// data_commands.cpp
void runSet(ConsoleSession& s, const Words& w);
void runCall(ConsoleSession& s, const Words& w);
// player_commands.cpp
void runClick(ConsoleSession& s, const Words& w);
void runPress(ConsoleSession& s, const Words& w);
// place_command.cpp
void runPlace(ConsoleSession& s, const Words& w);
// autoplay_command.cpp
void runAutoplay(ConsoleSession& s, const Words& w);
// pref_commands.cpp
void runPref(ConsoleSession& s, const Words& w);
// net_commands.cpp
void runNet(ConsoleSession& s, const Words& w);
void runInput(ConsoleSession& s, const Words& w);
void runPing(ConsoleSession& s, const Words& w);
// ad_commands.cpp
void runAd(ConsoleSession& s, const Words& w);
std::string queryAd(ConsoleSession& s, const Words& w);
// remote_commands.cpp
void runRemote(ConsoleSession& s, const Words& w);

}  // namespace pk
