#pragma once
// Numbers in script words: the whole word or nothing, checked against the range the argument
// allows. A count past the cap, or a time that is not finite, would hang a run or wrap around to
// a different number; it is an error naming the argument instead.
#include <string>
#include <string_view>

namespace pk {

// Far above what any script needs, far below what would hang a run.
constexpr long long kMaxFrames = 10'000'000;
constexpr double kMaxSeconds = 86'400.0;  // a day of game time

bool parseWholeNumber(const std::string& word, long long& out);
// Any decimal the word spells, inf and nan included; callers that need a finite number check.
bool parseDecimal(const std::string& word, double& out);

// A whole-number argument in [min, max]; otherwise throws ConsoleError
// "<command>: <name> must be a whole number from <min> to <max>, got <word>".
long long wholeNumberArgument(std::string_view command, std::string_view name,
                              const std::string& word, long long min, long long max);
// A finite number of seconds in [0, kMaxSeconds]; otherwise throws ConsoleError
// "<command>: <name> must be a number of seconds from 0 to 86400, got <word>".
double secondsArgument(std::string_view command, std::string_view name, const std::string& word);

}  // namespace pk
