#include "platform/core/json_limits.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(JsonLimits, DepthCountsBracketsOutsideStringsOnly) {
  struct Case {
    std::string text;
    std::size_t depth;
  };
  const Case cases[] = {
      {"1", 0},
      {"{}", 1},
      {"[[1],[2,[3]]]", 3},
      {R"({"a":{"b":[{}]}})", 4},
      {R"(["[[[[", "{{{{"])", 1},   // brackets inside strings
      {R"(["\"[[[[\\", [2]])", 2},  // an escaped quote does not end the string
      {R"(["\\", [[3]]])", 3},      // an escaped backslash does
      {"]]]][1]", 1},               // stray closers never go below zero
  };
  for (const Case& c : cases) EXPECT_EQ(jsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonLimits, RefusesDeepNestingBeforeBuildingADocument) {
  // Deep enough to overflow the stack if it were ever copied as a document.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  nlohmann::json out = {{"kept", true}};
  std::string error;
  EXPECT_FALSE(parseJsonWithinDepth(deep, out, error));
  EXPECT_EQ(error, "nested deeper than 256 levels");
  EXPECT_EQ(out, (nlohmann::json{{"kept", true}}));  // left as it was

  // An unclosed deep text is refused the same way.
  EXPECT_FALSE(parseJsonWithinDepth(std::string(200000, '{'), out, error));
}

TEST(JsonLimits, ParsesAtTheLimitAndReportsMalformedText) {
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  nlohmann::json out;
  std::string error;
  ASSERT_TRUE(parseJsonWithinDepth(atLimit, out, error)) << error;
  nlohmann::json copy = out;  // a document within the limit copies safely
  EXPECT_EQ(copy, out);

  const std::string overLimit = "[" + atLimit + "]";
  EXPECT_FALSE(parseJsonWithinDepth(overLimit, out, error));

  for (const char* bad : {"", "{", R"({"a":})", "[1,]", "nul"}) {
    nlohmann::json keep = 7;
    EXPECT_FALSE(parseJsonWithinDepth(bad, keep, error)) << bad;
    EXPECT_EQ(error, "not valid JSON") << bad;
    EXPECT_EQ(keep, 7) << bad;
  }
}

}  // namespace
}  // namespace pk
