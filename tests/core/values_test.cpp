// The console's printed forms and its word splitting, and the seeded random numbers.
#include <gtest/gtest.h>

#include <set>

#include "platform/automation/console.h"
#include "platform/core/random.h"
#include "platform/core/signal.h"
#include "platform/core/value.h"

namespace pk {
namespace {

// Tables of inputs and expected results check how values are printed and how console lines are
// split, and short sequences check the seeded random numbers and the signal connections. Random
// keeps its state between calls, so its test seeds it before each sequence it compares.
TEST(FormatValue, ShortestFormThatReadsBack) {
  // A float prints with the fewest digits that identify it, so 0.1f gives 0.1 and not the longer
  // digits of its exact value. Negative zero loses its sign.
  const std::pair<Value, const char*> cases[] = {
      {Value(1), "1"},
      {Value(0.5f), "0.5"},
      {Value(304.0f), "304"},
      {Value(-0.25f), "-0.25"},
      {Value(-0.0f), "0"},
      {Value(0.1f), "0.1"},
      {Value(true), "true"},
      {Value(false), "false"},
      {Value(), "null"},
      {Value(std::string("a b")), "a b"},
      {Value(glm::vec3(1, 2.5f, -3)), "1 2.5 -3"},
      {Value(ObjectHandle{}), "null"},
  };
  for (const auto& [v, want] : cases) EXPECT_EQ(formatValue(v), want);
}

TEST(ConsoleWords, QuotesEscapesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Backslash escapes count only inside quotes: the two backslashes in the third line come through
  // unchanged.
  const Case cases[] = {
      {"set Text.text \"a b\"", {"set", "Text.text", "a b"}},
      {"expect x == \"say \\\"hi\\\"\"", {"expect", "x", "==", "say \"hi\""}},
      {"get a\\\\b", {"get", "a\\\\b"}},
      {"frames 3 # a comment", {"frames", "3"}},
      {"   # only a comment", {}},
      {"expect log contains \"\"", {"expect", "log", "contains", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string err;
    ASSERT_TRUE(Console::splitWords(c.line, words, err)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  std::string err;
  EXPECT_FALSE(Console::splitWords("get \"open", words, err));
  EXPECT_EQ(err, "unterminated quote");
}

TEST(Random, SeededRangesRepeatAndStayInBounds) {
  Random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::range(0, 6));
  Random::seed(42);
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) {
    int v = Random::range(0, 6);
    EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
    seen.insert(v);
  }
  // The upper bound is excluded: range(0, 6) gives 0 to 5. An empty range returns its lower bound,
  // as the next check shows.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Random::range(3, 3), 3);
  EXPECT_EQ(Random::range(-2, -1), -2);
}

TEST(Signal, ScopedConnectionsDisconnectWhenTheyEnd) {
  Signal<int> claimed;
  int total = 0;
  {
    // The connection ends with this block, so the later emit(5) adds nothing and total stays 3.
    ScopedConnection c = claimed.connect([&](int day) { total += day; });
    claimed.emit(3);
  }
  claimed.emit(5);
  EXPECT_EQ(total, 3);
  // A slot that disconnects itself while being called is safe.
  Connection self;
  // The slot captures self by reference, so it sees the connection assigned here after connect
  // returns. The first emit raises total to 4, and the second finds no slot.
  self = claimed.connect([&](int) {
    self.disconnect();
    ++total;
  });
  claimed.emit(1);
  claimed.emit(1);
  EXPECT_EQ(total, 4);
}

}  // namespace
}  // namespace pk
