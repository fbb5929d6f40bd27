/*
 * Splits addresses into parts, vets them and puts them back together as text; only the file
 * address check looks at the disk. parse() and resolve() both go through acceptable() and split().
 * parse() then checks the host and decodes the path, while resolve() leaves the escapes as
 * written, rebuilds the text with join() and passes it through parse() once more before returning
 * it. A refused address comes back as an empty optional or an empty string, and no state is kept
 * between calls.
 */
#include "platform/net/url_rules.h"

#include <algorithm>
#include <cctype>
#include <string_view>

// Addresses are taken apart here by the generic syntax of web addresses (scheme, authority,
// path, query, fragment) without the web library, so that checking or resolving one does not
// load it; the web client checks every address again as the library reads it before fetching.
namespace pk::UrlRules {
namespace {

struct Parts {
  std::string scheme;
  bool hasAuthority = false;
  std::string authority;
  std::string path;
  bool hasQuery = false;
  std::string query;
  bool hasFragment = false;
  std::string fragment;
};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool isSchemeChar(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

// Characters a host name or address literal may hold (no '@', '/', '\\' or quotes, which let
// two readers of one address disagree about where it points).
bool isHostChar(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c == '!' ||
         c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' ||
         c == ',' || c == ';' || c == '=';
}

// Splits a reference into its five parts; the scheme is empty for a relative reference.
Parts split(std::string_view s) {
  Parts p;
  const std::size_t colon = s.find(':');
  // Text before the first colon is a scheme only when it starts with a letter and holds nothing
  // but scheme characters, so the slash in "a/b:c" keeps it a relative path.
  if (colon != std::string_view::npos && colon > 0 &&
      std::isalpha(static_cast<unsigned char>(s[0])) &&
      std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(colon),
                  [](char c) { return isSchemeChar(static_cast<unsigned char>(c)); })) {
    p.scheme = lower(std::string(s.substr(0, colon)));
    s.remove_prefix(colon + 1);
  }
  // The order of the cuts matters. The fragment goes first because a "?" after "#" belongs to it,
  // and the query goes before the authority so that a slash inside it cannot end the host:
  // "//h?x=/y" gives the authority "h".
  if (const std::size_t hash = s.find('#'); hash != std::string_view::npos) {
    p.hasFragment = true;
    p.fragment = std::string(s.substr(hash + 1));
    s = s.substr(0, hash);
  }
  if (const std::size_t q = s.find('?'); q != std::string_view::npos) {
    p.hasQuery = true;
    p.query = std::string(s.substr(q + 1));
    s = s.substr(0, q);
  }
  if (s.substr(0, 2) == "//") {
    p.hasAuthority = true;
    s.remove_prefix(2);
    const std::size_t end = s.find('/');
    p.authority = std::string(s.substr(0, end));
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
  }
  p.path = std::string(s);
  return p;
}

// The host of an authority ("user@host:port"), lower case; nullopt when it is malformed.
std::optional<std::string> hostOf(const std::string& authority) {
  std::string_view a = authority;
  // The last '@' ends the user part, so "a@b@c" names the host "c".
  if (const std::size_t at = a.rfind('@'); at != std::string_view::npos) a.remove_prefix(at + 1);
  std::string_view host, rest;
  if (!a.empty() && a.front() == '[') {
    const std::size_t close = a.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The brackets stay part of the host, which is why isLoopback() compares with "[::1]".
    host = a.substr(0, close + 1);
    for (char c : host.substr(1, host.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
        return std::nullopt;
    rest = a.substr(close + 1);
  } else {
    const std::size_t colon = a.find(':');
    host = a.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : a.substr(colon);
    if (!std::all_of(host.begin(), host.end(),
                     [](char c) { return isHostChar(static_cast<unsigned char>(c)); }))
      return std::nullopt;
  }
  if (!rest.empty()) {
    if (rest.front() != ':') return std::nullopt;
    rest.remove_prefix(1);
    // At most five digits reach std::stoi, so it cannot overflow before the range check. A colon
    // with no digits after it is accepted.
    if (rest.size() > 5 || !std::all_of(rest.begin(), rest.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
      return std::nullopt;
    if (!rest.empty() && std::stoi(std::string(rest)) > 65535) return std::nullopt;
  }
  return lower(std::string(host));
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// %XX decoded; a malformed escape stays as written; an encoded NUL makes the address unusable.
std::optional<std::string> decode(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Two characters must follow the '%', so a trailing "%4" is copied as written. "%41" gives 4 *
    // 16 + 1 = 65, the letter A.
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') return std::nullopt;
        out.push_back(c);
        // Decoded output is not scanned again: "%2541" becomes "%41" and stays that way.
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// The dot segments of a path removed ("a/./b/../c" -> "a/c").
std::string removeDots(std::string_view in) {
  std::string out;
  while (!in.empty()) {
    if (in.substr(0, 3) == "../") {
      in.remove_prefix(3);
    } else if (in.substr(0, 2) == "./") {
      in.remove_prefix(2);
    } else if (in.substr(0, 3) == "/./") {
      // The second slash is kept because it opens the next segment.
      in.remove_prefix(2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.substr(0, 4) == "/../" || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      // Going up drops the last segment together with its leading slash. With nothing left to drop
      // the output stays empty, so surplus dots cannot climb above the root: "/../../a" ends as
      // "/a".
      const std::size_t cut = out.rfind('/');
      out.erase(cut == std::string::npos ? 0 : cut);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      // The search skips the first character so that a leading slash moves with its segment; each
      // pass then consumes at least one character and the loop ends.
      const std::size_t next = in.find('/', 1);
      out.append(in.substr(0, next));
      in = next == std::string_view::npos ? std::string_view{} : in.substr(next);
    }
  }
  return out;
}

// Reverses split() for an address with a scheme, except that the scheme comes back in lower case.
std::string join(const Parts& p) {
  std::string out = p.scheme + ":";
  if (p.hasAuthority) out += "//" + p.authority;
  out += p.path;
  if (p.hasQuery) out += "?" + p.query;
  if (p.hasFragment) out += "#" + p.fragment;
  return out;
}

bool acceptable(const std::string& url) {
  // The length cap also bounds the work of the functions that follow. Bytes from 0x80 up pass the
  // loop below, so unescaped UTF-8 is accepted.
  if (url.empty() || url.size() > 8192) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control bytes in an address
  return true;
}

}  // namespace

std::optional<ParsedUrl> parse(const std::string& url) {
  if (!acceptable(url)) return std::nullopt;
  const Parts p = split(url);
  if (p.scheme.empty()) return std::nullopt;
  ParsedUrl out;
  out.scheme = p.scheme;
  if (p.hasAuthority) {
    auto host = hostOf(p.authority);
    if (!host) return std::nullopt;
    out.host = std::move(*host);
  }
  if ((out.scheme == "http" || out.scheme == "https") && out.host.empty()) return std::nullopt;
  auto path = decode(p.path);
  if (!path) return std::nullopt;
  out.path = path->empty() && p.hasAuthority ? "/" : std::move(*path);
  return out;
}

bool isWeb(const ParsedUrl& url) {
  return (url.scheme == "http" || url.scheme == "https") && !url.host.empty();
}

bool isLoopback(const ParsedUrl& url) {
  const std::string& h = url.host;
  if (h == "localhost" || h == "[::1]") return true;
  // 127.a.b.c in dotted decimal only.
  if (h.rfind("127.", 0) != 0) return false;
  // Requiring three dots and digits elsewhere turns away "127.1", which has one dot, and
  // "127.0.0.1.example", which has letters.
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
  // Both sides are made canonical before they are compared, so a ".." uncovered by decoding, or a
  // symbolic link, is judged by where it leads. The file itself need not exist.
  const std::filesystem::path real = std::filesystem::weakly_canonical(url.path, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  // Paths are compared by component, not as text: with the root "/data/game", the path
  // "/data/game2/x" shares the prefix but fails at "game2". The root itself passes.
  auto r = real.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++r) {
    if (b->empty()) continue;  // a trailing separator
    if (r == real.end() || *r != *b) return std::nullopt;
  }
  return real;
}

std::string resolve(const std::string& base, const std::string& ref) {
  // An empty reference is allowed and yields the base without its fragment.
  if (!acceptable(base) || (!ref.empty() && !acceptable(ref)) || !parse(base)) return {};
  const Parts b = split(base);
  const Parts r = split(ref);
  Parts t;
  // Reference resolution as web addresses define it.
  if (!r.scheme.empty()) {
    t = r;
    t.path = removeDots(r.path);
  } else {
    t.scheme = b.scheme;
    if (r.hasAuthority) {
      t.hasAuthority = true;
      t.authority = r.authority;
      t.path = removeDots(r.path);
      t.hasQuery = r.hasQuery;
      t.query = r.query;
    } else {
      t.hasAuthority = b.hasAuthority;
      t.authority = b.authority;
      if (r.path.empty()) {
        // A reference such as "?x=2" keeps the base's path and replaces its query; the base's
        // query survives only when the reference has none.
        t.path = b.path;
        t.hasQuery = r.hasQuery || b.hasQuery;
        t.query = r.hasQuery ? r.query : b.query;
      } else {
        if (r.path.front() == '/') {
          t.path = removeDots(r.path);
        } else {
          std::string merged;
          if (b.hasAuthority && b.path.empty()) {
            merged = "/" + r.path;
          } else {
            const std::size_t slash = b.path.rfind('/');
            merged =
                (slash == std::string::npos ? std::string() : b.path.substr(0, slash + 1)) + r.path;
          }
          t.path = removeDots(merged);
        }
        t.hasQuery = r.hasQuery;
        t.query = r.query;
      }
    }
    t.hasFragment = r.hasFragment;
    t.fragment = r.fragment;
  }
  if (t.hasAuthority && t.path.empty()) t.path.push_back('/');
  std::string out = join(t);
  // Two acceptable inputs can still join into an address that parse() refuses, such as one longer
  // than 8192 bytes.
  return parse(out) ? out : std::string();
}

std::string fileUrl(const std::filesystem::path& absolute) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  // The bytes are taken unsigned so that the shift below indexes the digit table within 0 to 15; a
  // space, 0x20, becomes "%20". '%', '?' and '#' are escaped too, so split() and decode() give the
  // same path back.
  for (unsigned char c : absolute.generic_string()) {
    const bool plain =
        std::isalnum(c) ||
        std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

}  // namespace pk::UrlRules
