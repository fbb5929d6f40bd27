// Which addresses may reach the opener, and how a refused one is shown in the log.
#include "platform/app/url_check.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// urlRefusal returns the reason as text, and an empty string means the address may open. The
// scheme is matched without regard to case and quoted in lower case, as "JavaScript" shows.
TEST(UrlCheck, OpensOnlyWebAndStoreAddresses) {
  using namespace std::string_literals;
  struct Case {
    std::string url;
    std::string refusal;  // empty: opens
  };
  // The s suffix on the NUL case keeps the bytes after \0. Without it the string would end at the
  // NUL and read as an ordinary https address.
  const Case cases[] = {
      {"https://parkour-course.example.com/privacy", ""},
      {"http://example.com", ""},
      {"HTTPS://EXAMPLE.COM/A", ""},
      {"market://details?id=com.parkourcourse.game", ""},
      {"https://example.com/p?a=1 && echo $(id)", ""},  // never reaches a shell
      {"file:///etc/passwd", "its scheme \"file\" is not http, https or market"},
      {"javascript:alert(1)", "its scheme \"javascript\" is not http, https or market"},
      {"JavaScript://%0aalert(1)", "its scheme \"javascript\" is not http, https or market"},
      {"intent://x#Intent;end", "its scheme \"intent\" is not http, https or market"},
      {"https:evil", "the address has no host after \"//\""},
      {"https://", "the address has no host after \"//\""},
      {"https:///store/apps/developer?id=", "the address has no host after \"//\""},
      {"http://?id=1", "the address has no host after \"//\""},
      {"//example.com", "the address does not start with a scheme"},
      {"-x https://example.com", "the address does not start with a scheme"},
      {"example.com", "the address does not start with a scheme"},
      {"", "the address is empty"},
      {"https://example.com/\0file:///etc/passwd"s, "the address holds a control character"},
      {"https://example.com/a\tb", "the address holds a control character"},
      {"https://example.com/\x7f", "the address holds a control character"},
  };
  // The address goes through quotedForLog so that a failure message shows control bytes as
  // escapes.
  for (const Case& c : cases) EXPECT_EQ(urlRefusal(c.url), c.refusal) << quotedForLog(c.url);
}

// A control byte becomes \x and two lower-case hex digits, so a newline shows as \x0a. Quotes and
// backslashes get a backslash before them, which keeps the closing quote unmistakable.
TEST(UrlCheck, LogQuotingShowsControlBytesAndQuotes) {
  using namespace std::string_literals;
  EXPECT_EQ(quotedForLog("https://a.b/c d"), "\"https://a.b/c d\"");
  EXPECT_EQ(quotedForLog("a\0b\nc\"d\\"s), "\"a\\x00b\\x0ac\\\"d\\\\\"");
  EXPECT_EQ(quotedForLog("\xC3\xA9"), "\"\xC3\xA9\"");  // UTF-8 text stays readable
}

}  // namespace
}  // namespace pk
