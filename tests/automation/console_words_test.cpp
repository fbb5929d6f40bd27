// ${NAME} is replaced after a line is split: a value with spaces stays one word, and a value is
// never expanded a second time.
#include "platform/automation/console_words.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(ConsoleWords, VariablesReplacedOnceAfterTheSplit) {
  const std::map<std::string, std::string> vars = {
      {"p", "a b"}, {"q", "${p}"}, {"n", "3"}, {"empty", ""}};
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{"expect", "x", "==", "${p}"}, {"expect", "x", "==", "a b"}},
      {{"pref", "Character${n}Status"}, {"pref", "Character3Status"}},
      {{"${n}${n}", "[${empty}]"}, {"33", "[]"}},
      {{"${q}"}, {"${p}"}},                          // the value is not expanded again
      {{"${p", "$p", "{p}"}, {"${p", "$p", "{p}"}},  // not a reference: kept as written
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    std::string err;
    ASSERT_TRUE(substituteVariables(words, vars, err)) << err;
    EXPECT_EQ(words, c.want);
  }
  std::vector<std::string> words = {"get", "A.${missing}.b"};
  std::string err;
  EXPECT_FALSE(substituteVariables(words, vars, err));
  EXPECT_EQ(err, "unknown variable ${missing}");
}

}  // namespace
}  // namespace pk
