#pragma once
// Text from outside the game (names inside a damaged file, keys read back from it) made safe
// for one log line: bytes outside printable ASCII, and the backslash, become \xNN.
#include <string>
#include <string_view>

namespace pk {

std::string printableText(std::string_view raw);

}  // namespace pk
