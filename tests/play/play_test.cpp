// Pure pieces of level play: the clock's text and the story's character steps.
#include <gtest/gtest.h>

#include "play/game_play_script.h"
#include "play/utf8_steps.h"

namespace pk {
namespace {

TEST(ToMinuteSeconds, WholeMinutesThenTwoDigitSeconds) {
  struct Case {
    float time;
    const char* shown;
  };
  const Case cases[] = {
      {125.9f, "2 : 05"},
      {59.99f, "0 : 59"},
      {600.0f, "10 : 00"},
      {-0.4f, "0 : 00"},
      {10.02f, "0 : 10"},
      {9.99f, "0 : 09"},
      {304.0f, "5 : 04"},
      {0.0f, "0 : 00"},
      {3599.5f, "59 : 59"},
      {6000.0f, "100 : 00"},
      // Below zero by more than a frame (bad data) still reads as zero, never "0 : 0-5".
      {-5.5f, "0 : 00"},
      {std::nanf(""), "0 : 00"},
      {1e30f, "35791394 : 07"},
  };
  for (const Case& c : cases) EXPECT_EQ(GamePlayScript::ToMinuteSeconds(c.time), c.shown) << c.time;
}

TEST(Utf8Steps, TypesWholeCharactersAndMarksBrokenBytes) {
  struct Case {
    const char* text;
    std::vector<std::string> typed;
  };
  const Case cases[] = {
      {"ab", {"a", "b"}},
      {"caf\xC3\xA9", {"c", "a", "f", "\xC3\xA9"}},
      {"\xE2\x9C\x93!", {"\xE2\x9C\x93", "!"}},        // three bytes
      {"\xF0\x9F\x8F\x83", {"\xF0\x9F\x8F\x83"}},      // four bytes: a runner
      {"\xC3", {"\xEF\xBF\xBD"}},                      // cut short at the end
      {"\x80x", {"\xEF\xBF\xBD", "x"}},                // stray continuation byte
      {"\xC0\xAF", {"\xEF\xBF\xBD", "\xEF\xBF\xBD"}},  // overlong slash
      {"\xED\xA0\x80", {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "\xEF\xBF\xBD"}},  // a surrogate
      {"\xE2\x9C"
       "a",
       {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "a"}},  // cut mid-way
  };
  for (const Case& c : cases) {
    const std::string_view text = c.text;
    std::vector<std::string> got;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t n = 0;
      got.emplace_back(utf8TypedChar(text, at, n));
      ASSERT_GE(n, 1u);
      at += n;
    }
    EXPECT_EQ(got, c.typed) << c.text;
    EXPECT_EQ(utf8TypedLength(text), c.typed.size());
  }
}

}  // namespace
}  // namespace pk
