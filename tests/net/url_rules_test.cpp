/*
 * Checks UrlRules with tables of addresses: parsing, the loopback decision, resolving a reference
 * against a base, and file addresses and the root they must stay in. The loopback and root checks
 * work on the parts that parse() returns, so an address has to parse before either can be asked.
 * resolve() works from text to text and answers with an empty string when the base or the result
 * is no address.
 */
#include "platform/net/url_rules.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(UrlRules, LoopbackHostsAreRecognisedExactly) {
  struct Case {
    const char* url;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:8080/x", true},
      {"http://127.1.2.3/x", true},
      {"http://localhost/x", true},
      {"http://[::1]:9/x", true},
      {"http://127.0.0.1.evil.com/x", false},
      {"http://10.0.0.1/x", false},
      {"http://128.0.0.1/x", false},
      {"https://example.com/x", false},
      // the host is what follows the last '@' and ends at the path, query or fragment
      {"http://127.0.0.1@evil.com/x", false},
      {"http://evil.com#@127.0.0.1/x", false},
      {"http://evil.com?@127.0.0.1/", false},
      {"http://u:p@127.0.0.1:80/x", true},
      {"HTTP://LocalHost/x", true},
  };
  for (const Case& c : cases) {
    auto p = UrlRules::parse(c.url);
    // Stops the test here on an empty result, because the next line dereferences it.
    ASSERT_TRUE(p) << c.url;
    EXPECT_EQ(UrlRules::isLoopback(*p), c.loopback) << c.url;
  }
}

TEST(UrlRules, RelativeIconAddressesResolveAgainstTheirDescriptor) {
  struct Case {
    const char* base;
    const char* ref;
    const char* want;
  } cases[] = {
      {"https://cdn.example.com/promo/list.json", "icons/a.png",
       "https://cdn.example.com/promo/icons/a.png"},
      {"https://cdn.example.com/promo/list.json", "/a.png", "https://cdn.example.com/a.png"},
      {"https://cdn.example.com/promo/list.json", "https://other.example.com/b.png",
       "https://other.example.com/b.png"},
      {"file:///opt/game/assets/promo/list.json", "icons/a.png",
       "file:///opt/game/assets/promo/icons/a.png"},
  };
  // A plain reference replaces the last segment of the base path, so list.json goes and /promo/
  // stays. A leading slash replaces the whole path, and a full address replaces the base
  // altogether.
  for (const Case& c : cases) EXPECT_EQ(UrlRules::resolve(c.base, c.ref), c.want) << c.ref;
}

// Merging ../icons/x.png with /a/b/list.json gives /a/b/../icons/x.png, which shortens to
// /a/icons/x.png. Surplus ".." segments stop at the root, so ../../../x.png from /a/ ends as
// /x.png. An empty reference returns the base with its query.
TEST(UrlRules, ResolutionRemovesDotSegmentsAndKeepsQueries) {
  struct Case {
    const char* base;
    const char* ref;
    const char* want;
  } cases[] = {
      {"https://cdn.example.com/a/b/list.json", "../icons/x.png",
       "https://cdn.example.com/a/icons/x.png"},
      {"https://cdn.example.com/a/list.json", "../../../x.png", "https://cdn.example.com/x.png"},
      {"https://cdn.example.com/a/list.json", "./x.png?v=2#top",
       "https://cdn.example.com/a/x.png?v=2#top"},
      {"https://cdn.example.com/a/list.json?v=1", "", "https://cdn.example.com/a/list.json?v=1"},
      {"https://cdn.example.com", "x.png", "https://cdn.example.com/x.png"},
      {"https://cdn.example.com/a/list.json", "//other.example.com/y.png",
       "https://other.example.com/y.png"},
      {"https://cdn.example.com/a/list.json", "https://other.example.com/p/../q.png",
       "https://other.example.com/q.png"},
      // a base or a result that is no address gives nothing
      {"not an address", "x.png", ""},
      {"https://cdn.example.com/a/", "https://[::1/x.png", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UrlRules::resolve(c.base, c.ref), c.want) << c.base << " + " << c.ref;
}

// Among the rows, port 99999 is above 65535, "8o" ends in a letter, %00 would decode to a NUL byte
// inside a path, and a scheme may not begin with a digit.
TEST(UrlRules, MalformedAddressesDoNotParse) {
  for (const char* url :
       {"", "no-scheme/path", "http://", "http:///x", "http://[::1/x", "http://host:99999/x",
        "http://host:8o/x", "http://a\\b/x", "http://a b/x", "file:///a%00b", "1http://host/x"})
    EXPECT_FALSE(UrlRules::parse(url)) << url;
}

TEST(UrlRules, FileAddressesOfPathsReadBackToTheSamePath) {
  for (const char* path : {"/opt/game/assets/promo/list.json", "/opt/my game/100% fun/a#b?.json",
                           "/opt/j\xc3\xa9u/a.json"}) {
    // Written unescaped, the "%", "#" and "?" in the second path would be read as an escape, a
    // fragment and a query. fileUrl() has to encode them, and parse() has to hand the path back
    // decoded.
    const std::string url = UrlRules::fileUrl(path);
    auto p = UrlRules::parse(url);
    ASSERT_TRUE(p) << url;
    EXPECT_EQ(p->scheme, "file");
    EXPECT_EQ(p->host, "");
    EXPECT_EQ(p->path, path) << url;
  }
}

TEST(UrlRules, FilesOutsideTheRootAreNotInside) {
  // The root has no trailing slash, so a plain prefix comparison would let
  // /opt/game/assets/promotion through. The match has to go by whole path components, after ".."
  // is resolved.
  const std::filesystem::path root = "/opt/game/assets/promo";
  struct Case {
    const char* url;
    bool inside;
  } cases[] = {
      {"file:///opt/game/assets/promo/a.json", true},
      {"file:///opt/game/assets/promo/icons/a.png", true},
      {"file:///opt/game/assets/promo/../config/settings.json", false},
      {"file:///opt/game/assets/promotion/a.json", false},
      {"file:///etc/passwd", false},
      {"file://otherhost/opt/game/assets/promo/a.json", false},
  };
  for (const Case& c : cases) {
    auto p = UrlRules::parse(c.url);  // an address that does not even parse is not inside
    EXPECT_EQ(p && UrlRules::fileInside(*p, root).has_value(), c.inside) << c.url;
  }
}

}  // namespace
}  // namespace pk
