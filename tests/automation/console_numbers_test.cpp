// Script numbers: in range they read as written; anything else is an error naming the command
// and the argument, never a wrapped, truncated or non-finite value.
#include "platform/automation/console_numbers.h"

#include <gtest/gtest.h>

#include "platform/automation/console_session.h"

namespace pk {
namespace {

// The whole word has to be plain digits: signs, spaces, fractions, exponents and hex are refused
// even where a lenient parser would read a number from the front of the word.
TEST(ConsoleNumbers, WholeNumbersInRangeOnly) {
  struct Case {
    const char* word;
    bool ok;
    long long value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"10000000", true, kMaxFrames},
      {"10000001", false, 0},
      {"4294967297", false, 0},            // would wrap to 1 in an int
      {"99999999999999999999", false, 0},  // past any 64-bit integer
      {"-1", false, 0},
      {"2.5", false, 0},
      {"1e3", false, 0},
      {"+3", false, 0},
      {" 3", false, 0},
      {"3 ", false, 0},
      {"", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_EQ(wholeNumberArgument("frames", "N", c.word, 0, kMaxFrames), c.value) << c.word;
      continue;
    }
    try {
      wholeNumberArgument("frames", "N", c.word, 0, kMaxFrames);
      // Reached only if nothing was thrown. It records the failure without leaving the test, so
      // the remaining words are still tried.
      ADD_FAILURE() << "accepted \"" << c.word << "\"";
    } catch (const ConsoleError& e) {
      // The full text is compared, limits included, so a change to kMaxFrames also means a change
      // here.
      EXPECT_EQ(e.message,
                std::string("frames: N must be a whole number from 0 to 10000000, got ") + c.word);
    }
  }
}

// 86400 is 24 x 60 x 60. 1e30 is a finite double but too large, while 1e400 overflows a double;
// both must end in the same error. "-0" passes because it compares equal to 0, and the hex form is
// refused although the C library's parser accepts it.
TEST(ConsoleNumbers, SecondsFiniteAndWithinADay) {
  struct Case {
    const char* word;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"0", true, 0.0},      {"0.25", true, 0.25},   {"86400", true, kMaxSeconds},
      {"1e-3", true, 0.001}, {"-0", true, 0.0},      {"86400.5", false, 0},
      {"1e30", false, 0},    {"1e400", false, 0},    {"inf", false, 0},
      {"-inf", false, 0},    {"infinity", false, 0}, {"nan", false, 0},
      {"-nan", false, 0},    {"-0.5", false, 0},     {"", false, 0},
      {"1s", false, 0},      {"0x1p3", false, 0},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_EQ(secondsArgument("advance", "SECONDS", c.word), c.value) << c.word;
      continue;
    }
    try {
      secondsArgument("advance", "SECONDS", c.word);
      ADD_FAILURE() << "accepted \"" << c.word << "\"";
    } catch (const ConsoleError& e) {
      EXPECT_EQ(e.message,
                std::string("advance: SECONDS must be a number of seconds from 0 to 86400, got ") +
                    c.word);
    }
  }
}

}  // namespace
}  // namespace pk
