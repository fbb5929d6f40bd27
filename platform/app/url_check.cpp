/*
 * Decides whether an address may be opened, and quotes text for the log. urlRefusal() tests in
 * turn for empty text, control characters, a well-formed scheme, an accepted scheme and the start
 * of a host, and the first failed test supplies the reason.
 */
#include "platform/app/url_check.h"

#include <cctype>

namespace pk {
namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string lowered(std::string_view text) {
  std::string out(text);
  // The inner cast matters: std::tolower is undefined for a negative char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string urlRefusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  for (unsigned char c : url)
    if (isControl(c)) return "the address holds a control character";
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ':'.
  std::size_t colon = 0;
  while (colon < url.size() && url[colon] != ':') {
    const unsigned char c = static_cast<unsigned char>(url[colon]);
    // Digits and signs count only after a first letter, so "9http:" fails at its first character
    // and "shop/page:1" at the slash.
    const bool ok =
        std::isalpha(c) || (colon > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return "the address does not start with a scheme";
    ++colon;
  }
  if (colon == 0 || colon == url.size()) return "the address does not start with a scheme";
  const std::string scheme = lowered(url.substr(0, colon));
  if (scheme != "https" && scheme != "http" && scheme != "market")
    return "its scheme \"" + scheme + "\" is not http, https or market";
  const std::string_view rest = url.substr(colon + 1);
  if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' ||
      rest[2] == '#')
    return "the address has no host after \"//\"";
  return {};
}

std::string quotedForLog(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (isControl(c)) {
      out += "\\x";
      // High half of the byte first: a newline, 0x0a, is written as \x0a.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

}  // namespace pk
