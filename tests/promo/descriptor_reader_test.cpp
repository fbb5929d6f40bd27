// The descriptor's reading rules and the store page address built from a downloaded id.
#include "promo/descriptor_reader.h"

#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/app/url_opener.h"
#include "promo/store_page.h"

namespace pk {
namespace {

// Handed to parse as the key of the list to read; the same descriptors may hold another platform's
// list beside it, which must not leak into the result.
constexpr const char* kList = "AppsList-Android";

// Drops the error text, so tests that check the refusal message call parse directly.
std::optional<CrossPromoDescriptor> read(const std::string& text) {
  std::string error;
  return DescriptorReader::parse(text, kList, error);
}

// A version that cannot be read as a whole int counts as 0 and the descriptor is still accepted.
// Quoted digits and 2.0 are read; 2147483648, one past the largest int, gives 0 instead of
// wrapping, and so does a quoted number with a trailing space.
TEST(DescriptorReader, ReadsTheVersionByTheRules) {
  struct Case {
    const char* version;
    int want;
  } cases[] = {
      {"3", 3},          {"\"5\"", 5},
      {"\"x\"", 0},      {"-7", -7},
      {"\"-12\"", -12},  {"2147483647", 2147483647},
      {"2147483648", 0}, {"\"99999999999\"", 0},
      {"2.0", 2},        {"2.5", 0},
      {"null", 0},       {"true", 0},
      {"[4]", 0},        {"\"4 \"", 0},
      {"\"\"", 0},
  };
  for (const Case& c : cases) {
    // The version is spliced in as raw JSON, so "\"5\"" arrives as a string and "3" as a number.
    auto d = read(std::string(R"({"Version": )") + c.version + "}");
    ASSERT_TRUE(d) << c.version;
    EXPECT_EQ(d->Version, c.want) << c.version;
  }
  auto missing = read("{}");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Version, 0);
}

TEST(DescriptorReader, ReadsTheAndroidListInOrderWithAbsentKeys) {
  auto d = read(R"({"Version": 4,
    "AppsList-iOS": [{"Id": "ios.only"}],
    "AppsList-Android": [
      {"AppTitle": "Rooftop", "IconUrl": "https://x/0.png", "Id": "com.a", "Extra": 1},
      {"apptitle": "wrong case", "IconUrl": 5},
      "not an object"
    ]})");
  ASSERT_TRUE(d);
  // The entry that is no object still counts and keeps its place, with its keys absent.
  EXPECT_EQ(d->AppsCount, 3);
  ASSERT_EQ(d->Items.size(), 3u);
  EXPECT_EQ(d->Items[0].AppTitle, "Rooftop");
  EXPECT_EQ(d->Items[0].IconUrl, "https://x/0.png");
  EXPECT_EQ(d->Items[0].Id, "com.a");
  EXPECT_FALSE(d->Items[1].AppTitle) << "keys match exactly, case included";
  EXPECT_FALSE(d->Items[1].IconUrl) << "a string key of another type is absent";
  EXPECT_FALSE(d->Items[2].Id);
  // A missing list is an empty one, unlike a list of the wrong type, which refuses the whole
  // descriptor.
  auto noAndroid = read(R"({"Version": 2, "AppsList-iOS": [{"Id": "x"}]})");
  ASSERT_TRUE(noAndroid);
  EXPECT_EQ(noAndroid->AppsCount, 0);
  EXPECT_TRUE(noAndroid->Items.empty());
}

TEST(DescriptorReader, RefusesWhatIsNotADescriptorWithoutThrowing) {
  // Nesting this deep can exhaust the stack of a recursive parser, so it has to be refused and not
  // merely survived.
  std::string deep(100000, '[');
  std::string wide = R"({"Version": 1, "AppsList-Android": [)";
  while (wide.size() < (2u << 20)) wide += R"({"Id": "com.example.app"},)";
  // The empty object takes up the last trailing comma, so the text is valid JSON of just over 2
  // MiB and only its size is left to refuse.
  wide += "{}]}";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"not JSON", "<html>502 Bad Gateway</html>"},
      {"empty", ""},
      {"truncated", R"({"Version": 3, "AppsList-Android": [{"Id": "a"})"},
      {"top-level array", "[1, 2]"},
      {"top-level string", "\"Version\""},
      {"list of the wrong type", R"({"AppsList-Android": {"Id": "a"}})"},
      {"100,000 nested brackets", deep},
      {"over the byte cap", wide},
      {"invalid UTF-8", "{\"Version\": \"\xff\xfe\"}"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DescriptorReader::parse(c.text, kList, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// A descriptor may list any number of apps; only the first ones are taken, each costing a
// download and a cache file.
TEST(DescriptorReader, TakesAtMostTheCappedNumberOfApps) {
  std::string list;
  // Must stay above limits.maxApps, or the cap is not exercised.
  for (int i = 0; i < 40; ++i)
    list += std::string(i ? "," : "") + R"({"Id": "com.app)" + std::to_string(i) + R"("})";
  const std::string text = R"({"Version": 1, "AppsList-Android": [)" + list + "]}";
  std::string error;
  std::size_t listed = 0;
  const DescriptorLimits limits;
  auto d = DescriptorReader::parse(text, kList, error, limits, &listed);
  ASSERT_TRUE(d) << error;
  // The listed count is taken before the cap, so a caller can tell that apps were left out.
  EXPECT_EQ(listed, 40u);
  EXPECT_EQ(d->AppsCount, static_cast<int>(limits.maxApps));
  ASSERT_EQ(d->Items.size(), limits.maxApps);
  EXPECT_EQ(d->Items.back().Id, "com.app" + std::to_string(limits.maxApps - 1)) << "in order";
}

TEST(DescriptorReader, DepthCountingSkipsBracketsInStrings) {
  // The outer brace is depth 1 and the two brackets of "b" make 3; those in the value of "a" are
  // text, also after its escaped quote.
  EXPECT_EQ(DescriptorReader::nestingDepth(R"({"a": "[[[[\"[[", "b": [[]]})", 100), 3);
  // One past the limit is answer enough, so the other braces need no counting.
  EXPECT_EQ(DescriptorReader::nestingDepth(std::string(1000, '{'), 40), 41)
      << "stops past the limit";
}

// Unencoded, the & in "x&id=evil#frag" would start a second parameter and the # would cut off the
// rest as a fragment. An empty id still yields an address.
TEST(StorePage, HostileIdsStayOneEncodedQueryValue) {
  struct Case {
    const char* id;
    const char* encoded;
  } cases[] = {
      {"com.example.game", "com.example.game"},
      {"$(rm -rf ~)", "%24%28rm%20-rf%20~%29"},
      {"a;reboot", "a%3Breboot"},
      {"two words", "two%20words"},
      {"-n --help", "-n%20--help"},
      {"x&id=evil#frag", "x%26id%3Devil%23frag"},
      {"../../etc", "..%2F..%2Fetc"},
      {"\n\t", "%0A%09"},
      {"", ""},
  };
  const std::string prefix = "https://store.example.com/store/apps/details?id=";
  for (const Case& c : cases)
    EXPECT_EQ(StorePage::url("store.example.com", c.id), prefix + c.encoded) << c.id;
  for (const char* host : {"", "evil.com/path?", "a b", "host:80:90", "-x", "x.com@y.com"})
    EXPECT_EQ(StorePage::url(host, "a"), "") << host;
  EXPECT_EQ(StorePage::url("localhost:8443", "a"),
            "https://localhost:8443/store/apps/details?id=a");
}

TEST(StorePage, TheStoreActionOpensExactlyThatAddress) {
  RecordingUrlOpener opener;
  Application::setUrlOpener(&opener);
  Application::setConfig("storeHost", "store.example.com");
  PromoStoreLink::OpenStorePage("$(touch /tmp/x); -rf");
  Application::setConfig("storeHost", "evil.example.com/x?");
  PromoStoreLink::OpenStorePage("a");  // a host that is not a host opens nothing
  // The opener is a local registered by pointer, so it is unset before the assertions, which may
  // return early.
  Application::setUrlOpener(nullptr);
  const auto opened = opener.take();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "https://store.example.com/store/apps/details?id=%24%28touch%20%2Ftmp%2Fx%29%3B%20-rf");
}

}  // namespace
}  // namespace pk
