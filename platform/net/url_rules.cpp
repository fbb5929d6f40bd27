#include "platform/net/url_rules.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace pk::UrlRules {
namespace {

struct UrlHandle {
  CURLU* h = curl_url();
  ~UrlHandle() { curl_url_cleanup(h); }
  std::string part(CURLUPart which, unsigned flags = 0) const {
    char* out = nullptr;
    if (curl_url_get(h, which, &out, flags) != CURLUE_OK || !out) return {};
    std::string s(out);
    curl_free(out);
    return s;
  }
};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<ParsedUrl> parse(const std::string& url) {
  if (url.empty() || url.size() > 8192) return std::nullopt;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return std::nullopt;  // no spaces or control bytes in an address
  UrlHandle u;
  if (!u.h) return std::nullopt;
  // Non-web schemes must parse too, so that they can be named and refused.
  if (curl_url_set(u.h, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  ParsedUrl p;
  p.scheme = lower(u.part(CURLUPART_SCHEME));
  p.host = lower(u.part(CURLUPART_HOST));
  p.path = u.part(CURLUPART_PATH, CURLU_URLDECODE);
  if (p.scheme.empty()) return std::nullopt;
  return p;
}

bool isWeb(const ParsedUrl& url) {
  return (url.scheme == "http" || url.scheme == "https") && !url.host.empty();
}

bool isLoopback(const ParsedUrl& url) {
  const std::string& h = url.host;
  if (h == "localhost" || h == "[::1]") return true;
  // 127.a.b.c in dotted decimal only.
  if (h.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : h) {
    if (c == '.')
      ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return dots == 3;
}

std::optional<std::filesystem::path> fileInside(const ParsedUrl& url,
                                                const std::filesystem::path& root) {
  if (url.scheme != "file" || root.empty()) return std::nullopt;
  if (!url.host.empty() && url.host != "localhost") return std::nullopt;
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(url.path, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  auto r = real.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++r) {
    if (b->empty()) continue;  // a trailing separator
    if (r == real.end() || *r != *b) return std::nullopt;
  }
  return real;
}

std::string resolve(const std::string& base, const std::string& ref) {
  UrlHandle u;
  if (!u.h) return {};
  if (curl_url_set(u.h, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return {};
  if (curl_url_set(u.h, CURLUPART_URL, ref.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return {};
  return u.part(CURLUPART_URL);
}

std::string fileUrl(const std::filesystem::path& absolute) {
  UrlHandle u;
  if (!u.h) return {};
  curl_url_set(u.h, CURLUPART_SCHEME, "file", 0);
  curl_url_set(u.h, CURLUPART_PATH, absolute.generic_string().c_str(), CURLU_URLENCODE);
  return u.part(CURLUPART_URL);
}

}  // namespace pk::UrlRules
