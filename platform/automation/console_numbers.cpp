/*
 * Turns script words into numbers, accepting a word only when std::from_chars uses up all of it.
 * The parse functions answer with a bool, and the argument functions add a range check and throw
 * an error that quotes the word. Handlers can therefore cast what they get without checking again.
 */
#include "platform/automation/console_numbers.h"

#include <charconv>
#include <cmath>

#include "platform/automation/console_session.h"

namespace pk {

// "5x", "+5", an empty word and a value too big for long long all fail. For "5x" out already holds
// 5, so use it only after true.
bool parseWholeNumber(const std::string& s, long long& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseDecimal(const std::string& s, double& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

long long wholeNumberArgument(std::string_view command, std::string_view name,
                              const std::string& word, long long min, long long max) {
  long long n;
  // Parsing is tested first because n has no value until it succeeds. Both bounds are allowed
  // values.
  if (!parseWholeNumber(word, n) || n < min || n > max)
    throw ConsoleError{std::string(command) + ": " + std::string(name) +
                       " must be a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got " + word};
  return n;
}

// The cap also bounds frame counts: 86400 s at 60 frames a second is 5184000, which fits the int
// that runAdvance casts to.
double secondsArgument(std::string_view command, std::string_view name, const std::string& word) {
  double d;
  // !(d >= 0) also catches nan
  if (!parseDecimal(word, d) || !std::isfinite(d) || !(d >= 0.0) || d > kMaxSeconds)
    throw ConsoleError{std::string(command) + ": " + std::string(name) +
                       " must be a number of seconds from 0 to " +
                       std::to_string(static_cast<long long>(kMaxSeconds)) + ", got " + word};
  return d;
}

}  // namespace pk
