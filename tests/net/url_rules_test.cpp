#include "platform/net/url_rules.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(UrlRules, LoopbackHostsAreRecognisedExactly) {
  struct Case {
    const char* url;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:8080/x", true},      {"http://127.1.2.3/x", true},
      {"http://localhost/x", true},           {"http://[::1]:9/x", true},
      {"http://127.0.0.1.evil.com/x", false}, {"http://10.0.0.1/x", false},
      {"http://128.0.0.1/x", false},          {"https://example.com/x", false},
  };
  for (const Case& c : cases) {
    auto p = UrlRules::parse(c.url);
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
  for (const Case& c : cases) EXPECT_EQ(UrlRules::resolve(c.base, c.ref), c.want) << c.ref;
}

TEST(UrlRules, FilesOutsideTheRootAreNotInside) {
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
