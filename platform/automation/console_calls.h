#pragma once
// Operations called by name, as a command (`call`) and as a query (`expect call ... == V`):
// arguments parse as the operation's parameters declare; an object argument is a path or a type.
#include <cstddef>
#include <string>

#include "platform/automation/console_session.h"

namespace pk {

// words[first] is "call", words[first + 1] "Type[#N].Operation", the rest its arguments.
// Returns the printed result when the operation returns one, "" otherwise.
std::string callOperation(ConsoleSession& s, const Words& words, std::size_t first);

}  // namespace pk
